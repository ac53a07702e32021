// ob_explosion, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_explosion, PreCreate, 0) {
  event_inherited();
}

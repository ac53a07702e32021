// ob_outline_explosion, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_outline_explosion, PreCreate, 0) {
  event_inherited();
}

// ob_circle_explosion, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_circle_explosion, PreCreate, 0) {
  event_inherited();
}

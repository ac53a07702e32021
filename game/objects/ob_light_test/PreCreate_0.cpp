// ob_light_test, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_light_test, PreCreate, 0) {
  event_inherited();
}

// ob_transition, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_transition, PreCreate, 0) {
  event_inherited();
}

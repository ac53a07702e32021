// ob_fireworks, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_fireworks, PreCreate, 0) {
  event_inherited();
}

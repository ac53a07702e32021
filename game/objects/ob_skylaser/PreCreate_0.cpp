// ob_skylaser, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_skylaser, PreCreate, 0) {
  event_inherited();
}

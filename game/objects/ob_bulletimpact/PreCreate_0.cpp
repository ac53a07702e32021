// ob_bulletimpact, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_bulletimpact, PreCreate, 0) {
  event_inherited();
}

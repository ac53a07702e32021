// ob_lensflare, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_lensflare, PreCreate, 0) {
  event_inherited();
}

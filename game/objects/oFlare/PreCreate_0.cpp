// oFlare, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(oFlare, PreCreate, 0) {
  event_inherited();
}

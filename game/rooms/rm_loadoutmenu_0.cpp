// The hangar's background plane drifts up (its Create sets it drifting down).
#include "game/lang/Game.h"

GAME_ROOM_CREATION(rm_loadoutmenu, 0) {
  self[v::dir] = -1;
}

// The hangar's second stat bar shows the loadout's difficulty.
#include "game/lang/Game.h"

GAME_ROOM_CREATION(rm_loadoutmenu, 1) {
  self[v::bar_type] = "difficulty";
}

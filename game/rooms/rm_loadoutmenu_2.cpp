// The hangar's third stat bar shows the loadout's speciality.
#include "game/lang/Game.h"

GAME_ROOM_CREATION(rm_loadoutmenu, 2) {
  self[v::bar_type] = "speciality";
}

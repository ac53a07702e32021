// The hangar's sky sphere: smaller than the overworld's and centred on the
// room's origin, wherever the room places it.
#include "game/lang/Game.h"

GAME_ROOM_CREATION(rm_loadoutmenu, 3) {
  self[v::z] = -40;
  line(2); self[v::size_mod] = 90;
  line(3); self[v::x] = 0;
  line(4); self[v::y] = 0;
}

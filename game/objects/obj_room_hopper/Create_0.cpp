#include "game/lang/Game.h"

GAME_EVENT(obj_room_hopper, Create, 0) {
  self[v::frames] = 0;
  line(2); show_debug_message("hopper create");
}

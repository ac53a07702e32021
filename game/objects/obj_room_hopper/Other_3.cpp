#include "game/lang/Game.h"

GAME_EVENT(obj_room_hopper, Other, 3) {
  show_debug_message("hopper game end");
}

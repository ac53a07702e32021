#include "game/lang/Game.h"

GAME_EVENT(obj_room_hopper, Other, 4) {
  show_debug_message("hopper room start");
}

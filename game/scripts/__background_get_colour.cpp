// __background_get_colour(): the room's background colour; 0 without one.
#include "game/lang/Game.h"

GAME_SCRIPT(__background_get_colour) {
  Value handle = __background_get_colour_element();
  line(2); if (handle[0] == -1) return 0;
  line(3); return layer_background_get_blend(handle[0]);
}

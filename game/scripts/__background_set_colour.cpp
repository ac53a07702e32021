// __background_set_colour(colour): the room's background colour; answers the
// colour, or 0 when there is no colour element to set.
#include "game/lang/Game.h"

GAME_SCRIPT(__background_set_colour) {
  Value handle = __background_get_colour_element();
  line(2); if (handle[0] == -1) return 0;
  line(3); layer_background_blend(handle[0], argument[0]);
  line(4); return argument[0];
}

// Stand-in until the wave missions and environments issue (41b) lands: the capitol at dusk;
// the set-up gives the controller a sky and the location word, the drawing
// draws nothing yet.
#include "game/lang/Game.h"

GAME_SCRIPT(roomcontrol_capitol_dusk) {
  if (argument[0] == 1) {
    self[v::back_color_hi] = make_colour_rgb(96, 64, 120);
    self[v::back_color_lo] = make_colour_rgb(96, 64, 120);
    global[v::location] = "nightcity";
    self[v::aegis_x] = 0;
    self[v::aegis_y] = 0;
    self[v::aegis_y_shift] = 0;
  }
  return 0;
}

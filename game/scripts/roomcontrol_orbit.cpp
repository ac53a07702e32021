// Stand-in until the wave missions and environments issue (41b) lands: the black knight's orbit;
// the set-up gives the controller a sky and the location word, the drawing
// draws nothing yet.
#include "game/lang/Game.h"

GAME_SCRIPT(roomcontrol_orbit) {
  if (argument[0] == 1) {
    self[v::back_color_hi] = make_colour_rgb(12, 14, 40);
    self[v::back_color_lo] = make_colour_rgb(12, 14, 40);
    global[v::location] = "orbit";
  }
  return 0;
}

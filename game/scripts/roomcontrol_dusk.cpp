// Stand-in until the wave missions and environments issue (41b) lands: the sky above the clouds at dusk;
// the set-up gives the controller a sky and the location word, the drawing
// draws nothing yet.
#include "game/lang/Game.h"

GAME_SCRIPT(roomcontrol_dusk) {
  if (argument[0] == 1) {
    self[v::back_color_hi] = make_colour_rgb(220, 120, 90);
    self[v::back_color_lo] = make_colour_rgb(220, 120, 90);
    global[v::location] = "dusk";
    self[v::aegis_y_shift] = 0;
  }
  return 0;
}

// Stand-in until the wave missions and environments issue (41b) lands: the space lift over the ocean;
// the set-up gives the controller a sky and the location word, the drawing
// draws nothing yet.
#include "game/lang/Game.h"

GAME_SCRIPT(roomcontrol_spacelift) {
  if (argument[0] == 1) {
    self[v::back_color_hi] = make_colour_rgb(43, 178, 255);
    self[v::back_color_lo] = make_colour_rgb(43, 178, 255);
    global[v::location] = "ocean";
  }
  return 0;
}

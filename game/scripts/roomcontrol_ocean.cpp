// Stand-in until the Wave missions and environments issue lands: roomcontrol_ocean
// sets up only the sky colours and the level's biome word; it draws nothing.
#include "game/lang/Game.h"

GAME_SCRIPT(roomcontrol_ocean) {
  if (argument[0] == 1) {
    self[v::back_color_lo] = make_colour_rgb(43, 178, 255);
    self[v::back_color_hi] = make_colour_rgb(43, 178, 255);
    global[v::location] = "ocean";
  }
  return 0;
}

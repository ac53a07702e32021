// draw_text_highres(x, y, text): the text at the text scale, smoothly
// filtered.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_text_highres) {
  texture_set_interpolation(true);
  line(2); draw_text_transformed(argument[0], argument[1], argument[2], global[v::dial_txt_size], global[v::dial_txt_size], 0);
  line(3); texture_set_interpolation(false);
  return 0;
}

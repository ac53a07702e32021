// draw_text_highres_transformed(x, y, text, xscale, yscale, angle): the text
// at the scales times the text scale, smoothly filtered.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_text_highres_transformed) {
  texture_set_interpolation(true);
  line(2); draw_text_transformed(argument[0], argument[1], argument[2], argument[3] * global[v::dial_txt_size],
                                 argument[4] * global[v::dial_txt_size], argument[5]);
  line(3); texture_set_interpolation(false);
  return 0;
}

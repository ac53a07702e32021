// draw_text_highres_ext(x, y, text, sep, width): the text wrapped to the
// width at the text scale; separation and width are on-screen sizes, so they
// are divided by the scale the drawer multiplies them by.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_text_highres_ext) {
  texture_set_interpolation(true);
  line(2); draw_text_ext_transformed(argument[0], argument[1], argument[2], argument[3] / global[v::dial_txt_size],
                                     argument[4] / global[v::dial_txt_size], global[v::dial_txt_size],
                                     global[v::dial_txt_size], 0);
  line(3); texture_set_interpolation(false);
  return 0;
}

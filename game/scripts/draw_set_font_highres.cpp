// draw_set_font_highres(font): the font and the text scale that suits it
// (the header font under Simplified Chinese is drawn larger).
#include "game/lang/Game.h"

GAME_SCRIPT(draw_set_font_highres) {
  draw_set_font(real(argument[0]));
  line(2); if (global[v::sys_language] == 4 && argument[0] == global[v::font_header]) {
    line(3); global[v::dial_txt_size] = global[v::dial_txt_size_alt2];
  } else {
    line(5); global[v::dial_txt_size] = global[v::dial_txt_size_alt1];
  }
  return 0;
}

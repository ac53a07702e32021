// Stand-in until the in-mission and arcade screens issue lands: draw_pause_option(x, y, text, row),
// one value of a pause settings row; the selected row's value moves right
// and gets a white arrow on each side.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_pause_option) {
  const Value x = argument[0], y = argument[1], text = argument[2], row = argument[3];
  if (row != self[v::pause_button_stage]) {
    draw_text_highres(x, y, text);
    return 0;
  }
  const Value size = self[v::opt_arrow_size], gap = self[v::opt_arrow_off];
  line(5); draw_text_highres(x + size + gap, y, text);
  const Value span = string_width(text) * global[v::dial_txt_size] + size + 2 * gap;
  const Value mid = y - 1;
  line(8); draw_primitive_begin(pr_trianglelist);
  const Value corners[6][2] = {{x, mid},
                               {x + size, mid - size / 2},
                               {x + size, mid + size / 2},
                               {x + span, mid - size / 2},
                               {x + span, mid + size / 2},
                               {x + span + size, mid}};
  for (const auto& corner : corners) draw_vertex_colour(corner[0], corner[1], c_white, 1);
  draw_primitive_end();
  return 0;
}

// draw_text_typewriter(words, x, y, width, count): lays the words out into
// lines and pages, revealing `count` characters, and draws the lines of page
// typewriter_page. Leaves word, line_len, max_line and calc_max_h on the
// caller; answers the index of the last page.
#include "game/lang/Game.h"

namespace game {
namespace {

Value Measure(const Value& text, const Value& scale) { return string_width(string_hash_to_newline(text)) * scale; }

void DrawLine(const Value& x, const Value& y, const Value& row, const Value& height, const Value& text) {
  const Value size = global[v::typewriter_size];
  const Value at_y = y + row * height;
  if (global[v::typewriter_normaltext]) {
    draw_text_transformed(x, at_y, string_hash_to_newline(text), size, size, global[v::typewriter_angle]);
  } else {
    draw_text_highres_transformed(x, at_y, string_hash_to_newline(text), size, size, global[v::typewriter_angle]);
  }
}

}  // namespace
}  // namespace game

GAME_SCRIPT(draw_text_typewriter) {
  Value words = argument[0];
  const Value x = argument[1], y = argument[2], width = argument[3], count = argument[4];
  line(2); Value scale = global[v::typewriter_size] * global[v::dial_txt_size];
  line(3); Value height = string_height("ABCDEFGHIJKLMNOPQRSTUVWXYZ") * scale * 1.1 + (global[v::gui_720p] ? 6 : 3);
  line(4); height += global[v::typewriter_sepoff] * scale;
  line(5); Value shown = 0, used = 0, page = 0, text = "", row = 0, i = 0;
  line(6); while (i < array_length_1d(words) && shown < count) {
    line(7); self[v::word] = words[i];
    line(8); if (!global[v::alt_wrapping]) self[v::word] += " ";
    line(9); Value part = string_copy(self[v::word], 1, count - shown);
    line(10); shown += string_length(self[v::word]);
    line(11); if (Measure(text, scale) + Measure(self[v::word], scale) < width) {
      line(12); text += part;
    } else {
      line(14); used += height;
      line(15); Value full = used > global[v::typewriter_height];
      line(16); self[v::line_len][row] = Measure(text, scale);
      line(17); if (global[v::typewriter_page] == page) DrawLine(x, y, row, height, text);
      line(18); if (full) {
        used = 0;
        ++page;
        row = -1;
      }
      line(23); text = part;
      line(24); ++row;
    }
    line(26); ++i;
  }
  line(28); self[v::line_len][row] = Measure(text, scale);
  line(29); self[v::max_line] = row;
  line(30); if (global[v::typewriter_page] == page) DrawLine(x, y, row, height, text);
  line(31); self[v::calc_max_h] = (row + (global[v::gui_720p] ? 3 : 4)) * height;
  line(32); return page;
}

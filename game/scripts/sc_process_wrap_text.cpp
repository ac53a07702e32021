// sc_process_wrap_text(text, scale, x0, x1): the older wrapper: the last
// space before an overflow becomes a "\n#" break.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_process_wrap_text) {
  Value text = argument[0];
  line(2); Value width = argument[3] * argument[1] - argument[2] * argument[1];
  line(3); Value length = string_length(text);
  line(4); Value lastSpace = 1;
  line(5); for (Value i = 1; i < length; ++i) {
    line(6); Value head = string_copy(text, 1, i);
    line(7); if (string_char_at(text, i) == " ") lastSpace = i;
    line(8); if (string_width(head) * global[v::dial_txt_size] > width) {
      line(9); text = string_delete(text, lastSpace, 1);
      line(10); text = string_insert("\n#", text, lastSpace);
    }
  }
  line(13); return text;
}

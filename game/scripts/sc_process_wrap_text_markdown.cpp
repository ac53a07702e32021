// sc_process_wrap_text_markdown(text, scale, x0, x1): "\n#" breaks inserted
// where the text overflows the box (before the last space, or anywhere under
// alt_wrapping), and before every "#" that no newline precedes.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_process_wrap_text_markdown) {
  Value text = argument[0];
  line(2); Value width = argument[3] * argument[1] - argument[2] * argument[1];
  line(3); Value length = string_length(text);
  line(4); Value lastSpace = 1;
  line(5); for (Value i = 1; i < length; ++i) {
    line(6); Value head = string_copy(text, 1, i);
    line(7); if (string_char_at(text, i) == " ") lastSpace = i;
    line(8); if (string_char_at(text, i) == "#" && string_char_at(text, max(1, i - 1)) != "\n") {
      line(9); text = string_insert("\n#", text, i);
      line(10); i += 2;
    } else if (string_width(head) * global[v::dial_txt_size] > width * global[v::dial_txt_cutoff]) {
      line(12); text = string_insert("\n#", text, global[v::alt_wrapping] ? i : lastSpace);
    }
  }
  line(15); return text;
}

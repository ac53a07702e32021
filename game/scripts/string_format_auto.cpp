// string_format_auto(value): the number with its trailing decimal zeroes
// dropped, and the point too when nothing remains after it.
#include "game/lang/Game.h"

GAME_SCRIPT(string_format_auto) {
  Value text = string_format(argument[0], 0, 15);
  line(2); Value point = string_pos(".", text);
  line(3); if (point < 1) return text;
  line(4); Value last = string_length(text);
  line(5); while (true) {
    line(6); if (last <= point) return string_copy(text, 1, point - 1);
    line(7); if (string_ord_at(text, last) != 48) return string_copy(text, 1, last);
    line(8); --last;
  }
}

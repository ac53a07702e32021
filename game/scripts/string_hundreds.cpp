// string_hundreds(value): the value's text with a ":" before every group of
// two characters, counted from the end (12:34:56).
#include "game/lang/Game.h"

GAME_SCRIPT(string_hundreds) {
  Value text = string(argument[0]);
  line(2); Value position = string_length(text) - 1;
  line(3); while (position > 1) {
    line(4); text = string_insert(":", text, position);
    line(5); position -= 2;
  }
  line(7); return text;
}

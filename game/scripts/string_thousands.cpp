// string_thousands(value): the value's text with a space before every group
// of three characters, counted from the end (1 234 567).
#include "game/lang/Game.h"

GAME_SCRIPT(string_thousands) {
  Value text = string(argument[0]);
  line(2); Value position = string_length(text) - 2;
  line(3); while (position > 1) {
    line(4); text = string_insert(" ", text, position);
    line(5); position -= 3;
  }
  line(7); return text;
}

// string_zeroes(value, length): the value's text with leading zeroes up to
// the length; a longer text is not cut.
#include "game/lang/Game.h"

GAME_SCRIPT(string_zeroes) {
  Value text = string(argument[0]);
  line(2); if (string_length(text) < argument[1]) {
    line(3); return string_repeat("0", argument[1] - string_length(text)) + text;
  }
  line(5); return text;
}

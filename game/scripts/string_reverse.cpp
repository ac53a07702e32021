// string_reverse(text): the characters in reverse order.
#include "game/lang/Game.h"

GAME_SCRIPT(string_reverse) {
  Value result = "";
  line(2); for (Value n = string_length(argument[0]); n >= 1; --n) {
    line(3); result += string_char_at(argument[0], n);
  }
  line(5); return result;
}

// string_to_words(text): the words of the text, split at spaces ("^" read
// as two apostrophes); under alt_wrapping every character is a word.
#include "game/lang/Game.h"

GAME_SCRIPT(string_to_words) {
  Value words = NewTSLArray();
  line(2); words[0] = "";
  line(3); Value n = 0;
  line(4); for (Value i = 1; i <= string_length(argument[0]); ++i) {
    line(5); Value letter = string_char_at(argument[0], i);
    line(6); if (letter == "^") letter = "''";
    line(7); if (letter != " ") {
      line(8); words[n] += letter;
      line(9); if (global[v::alt_wrapping]) {
        ++n;
        words[n] = "";
      }
    } else {
      line(12); ++n;
      line(13); words[n] = global[v::alt_wrapping] ? Value(" ") : Value("");
    }
  }
  line(16); return words;
}

// sc_break_text(text, width): "#" inserted where a line of the text grows
// wider than the width, directly after the last space before the overflow
// (the space stays at the end of the broken line).
#include "game/lang/Game.h"

GAME_SCRIPT(sc_break_text) {
  Value text = argument[0];
  line(2); Value length = string_length(text);
  line(3); Value i = 0;
  // The first character of the line being measured. Lines before it fit, so
  // measuring from here decides as the whole prefix would; and a break never
  // goes back to or before it, which would break a word wider than the width
  // at the same place for ever.
  Value lineStart = 1;
  line(4); while (true) {
    line(5); if (i >= length) return text;
    line(6); ++i;
    line(7); Value head = string_copy(text, lineStart, i - lineStart + 1);
    if (string_width(string_hash_to_newline(head)) * global[v::dial_txt_size] < argument[1]) continue;
    line(8); Value at = i;
    line(9); if (string_pos(" ", text) >= 1) {
      line(10); while (at > lineStart && string_char_at(text, at - 1) != " ") --at;
      // No space on this line: the word alone is too wide and is broken
      // inside, before the character that overflowed.
      if (at <= lineStart) at = i;
    }
    // Every line keeps at least one character; a last character too wide
    // on its own has nothing after it to break from.
    if (at <= lineStart) at = lineStart + 1;
    if (at > length) return text;
    line(12); text = string_insert("#", text, at);
    lineStart = at + 1;
    i = at;
    line(13); length = string_length(text);
    line(14); if (length < i) return text;
  }
}

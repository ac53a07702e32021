// Shared by the two text wrappers: "\n#" breaks inserted where the head of
// the text grows wider than the box. The older rule replaces the last space
// by the break; the current one keeps the space, breaks anywhere under
// alt_wrapping, allows for dial_txt_cutoff and breaks before every "#" that
// no newline precedes.
#pragma once

#include "game/lang/Game.h"

namespace game {

enum class WrapRule { Older, Current };

inline Value WrapText(Value text, const Value& scale, const Value& x0, const Value& x1, WrapRule rule) {
  line(2); const Value width = x1 * scale - x0 * scale;
  line(3); const Value length = string_length(text);
  line(4); Value lastSpace = 1;
  line(5); for (Value i = 1; i < length; ++i) {
    line(6); Value head = string_copy(text, 1, i);
    line(7); if (string_char_at(text, i) == " ") lastSpace = i;
    const Value headWidth = string_width(head) * global[v::dial_txt_size];
    if (rule == WrapRule::Older) {
      line(8); if (headWidth > width) {
        line(9); text = string_delete(text, lastSpace, 1);
        line(10); text = string_insert("\n#", text, lastSpace);
      }
    } else if (string_char_at(text, i) == "#" && string_char_at(text, max(1, i - 1)) != "\n") {
      line(9); text = string_insert("\n#", text, i);
      line(10); i += 2;
    } else if (headWidth > width * global[v::dial_txt_cutoff]) {
      line(12); text = string_insert("\n#", text, global[v::alt_wrapping] ? i : lastSpace);
    }
  }
  line(15); return text;
}

}  // namespace game

// Shared by string_thousands and string_hundreds: the separator inserted
// before every group of `group` characters of the value's text, counted from
// the end; the sign and any decimals count as characters.
#pragma once

#include "game/lang/Game.h"

namespace game {

inline Value SeparateDigitGroups(const Value& value, const char* separator, int group) {
  Value text = string(value);
  line(2); Value position = string_length(text) - (group - 1);
  line(3); while (position > 1) {
    line(4); text = string_insert(separator, text, position);
    line(5); position -= group;
  }
  line(7); return text;
}

}  // namespace game

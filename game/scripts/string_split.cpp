// string_split(text, group, separator): the separator between groups of
// characters counted from the front (1234567, 3, "," gives 123,456,7).
#include "game/lang/Game.h"

GAME_SCRIPT(string_split) {
  Value text = argument[0], group = argument[1], separator = argument[2];
  line(2); if (group < 1) group = 76;
  line(3); if (is_real(separator)) separator = ".";
  line(4); Value length = string_length(text);
  line(5); Value position = length - ((length - 1) % group);
  line(6); while (position > group) {
    line(7); text = string_insert(separator, text, position);
    line(8); position -= group;
  }
  line(10); return text;
}

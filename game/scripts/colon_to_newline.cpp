// colon_to_newline(text): a line break after every colon that a space (or,
// for the full-width colon, anything) follows.
#include "game/lang/Game.h"

GAME_SCRIPT(colon_to_newline) {
  Value text = string_replace_all(argument[0], ": ", ":\n");
  line(2); return string_replace_all(text, "：", "：\n");
}

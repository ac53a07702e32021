// string_lpad(text, total, pad): the text padded on the left with repeats
// of the pad to the total length, then cut to it.
#include "game/lang/Game.h"

GAME_SCRIPT(string_lpad) {
  Value text = argument[0], total = argument[1], pad = argument[2];
  line(2); Value need = max(0, total - string_length(text));
  line(3); Value padLength = string_length(pad);
  // An empty pad has nothing to repeat: the text comes back as it is rather
  // than stopping the game on a division by zero.
  if (padLength == 0) return text;
  line(4); Value result = string_repeat(pad, div(need, padLength)) + string_copy(pad, 1, need % padLength) + text;
  line(5); return string_copy(result, 1, total);
}

// sc_value_to_timer(frames): "mm:ss" of a count of frames at 60 a second.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_value_to_timer) {
  Value minutes = argument[0] / 60 / 60;
  line(2); Value seconds = frac(minutes) * 60;
  line(3); minutes = string_lpad(string(floor(minutes)), 2, 0);
  line(4); seconds = string_lpad(string(floor(seconds)), 2, 0);
  line(5); return minutes + ":" + seconds;
}

// sc_value_to_timer_hours(frames): "hh:mm:ss" of a count of frames.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_value_to_timer_hours) {
  Value hours = argument[0] / 60 / 60 / 60;
  line(2); Value minutes = argument[0] / 60 / 60 - floor(hours) * 60;
  line(3); Value seconds = frac(minutes) * 60;
  line(4); hours = string_lpad(string(floor(hours)), 2, 0);
  line(5); minutes = string_lpad(string(floor(minutes)), 2, 0);
  line(6); seconds = string_lpad(string(floor(seconds)), 2, 0);
  line(7); return hours + ":" + minutes + ":" + seconds;
}

// map_range(value, in_min, in_max, out_min, out_max): the value mapped
// linearly from the input range to the output range, not clamped; the two
// range widths stay on the caller.
#include "game/lang/Game.h"

GAME_SCRIPT(map_range) {
  self[v::input_range] = argument[2] - argument[1];
  line(2); self[v::output_range] = argument[4] - argument[3];
  line(3); return (argument[0] - argument[1]) * self[v::output_range] / self[v::input_range] + argument[3];
}

// create_menu_input: the caller's menu repeat state (update_menu_input).
#include "game/lang/Game.h"

GAME_SCRIPT(create_menu_input) {
  self[v::input_deadzone] = 0.75;
  line(2); self[v::input_time_min] = 8;
  line(3); self[v::input_time_max] = 20;
  line(4); self[v::input_time_step] = 4;
  line(5); self[v::input_vert_timer] = 0;
  line(6); self[v::input_hori_timer] = 0;
  // Both intervals start at 0, not at the longest one: a direction held
  // from the first update repeats at once until the axis is neutral once.
  line(7); self[v::input_vert_timer_cur] = 0;
  line(8); self[v::input_hori_timer_cur] = 0;
  line(9); self[v::input_up] = 0;
  line(10); self[v::input_down] = 0;
  line(11); self[v::input_right] = 0;
  line(12); self[v::input_left] = 0;
  return 0;
}

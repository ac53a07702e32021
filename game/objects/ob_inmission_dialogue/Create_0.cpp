// ob_inmission_dialogue, Create: reads the sheet with the radio cast, holds
// the text until the window has opened, and arms the hold-to-skip.
#include "game/lang/Game.h"

GAME_EVENT(ob_inmission_dialogue, Create, 0) {
  self[v::debug_control_camera] = -1;
  line(2); global[v::dialogue_type] = 1;
  line(3); event_inherited();
  line(4); self[v::call_tick] = 0;
  line(5); self[v::call_alpha] = 1;
  line(6); self[v::intro_timer] = 0;
  line(7); self[v::popup_frame] = 0;
  line(8); self[v::stage] = 0;
  line(9); self[v::arrow_wait] = 0;
  line(10); self[v::text_stall_master] = 1;
  line(11); self[v::autoplay] = 1;
  line(12); self[v::skip_active] = 0;
  line(13); self[v::box_start][0] = 0.239583333333333;
  line(14); self[v::box_start][1] = 0.0740740740740741;
  line(15); self[v::box_end][0] = 0.807291666666667;
  line(16); self[v::box_end][1] = 0.25;
  line(17); self[v::stage_2_lerp] = 0;
  line(18); self[v::stage_3_lerp] = 0;
  line(19); self[v::stage_6_lerp] = 0;
  line(20); self[v::skip_frame] = 0;
  line(21); self[v::color_yellow] = make_colour_rgb(255, 216, 62);
  line(22); for (int corner = 0; corner < 4; ++corner) {
    self[v::np_x][corner] = 0;
    self[v::np_y][corner] = 0;
  }
  line(30); self[v::np_width] = 0;
  line(31); event_user(0);
  line(32); self[v::skip_threshold] = -0.1;
  line(33); self[v::skip_wait_timer] = 60;
  line(34); self[v::skip_t] = self[v::skip_threshold];
  line(35); self[v::skip_t_lerp] = 0;
  line(36); self[v::blink_t] = 1;
}

// ob_camera, Create: the rumble holder, the follow target and a view
// centred on it, then the follow, shake and glide state.
#include "game/lang/Game.h"

GAME_EVENT(ob_camera, Create, 0) {
  instance_create(self[v::x], self[v::y], ob_pad_vibration);
  line(2); self[v::view_size_mult] = 1;
  line(3); self[v::target] = ob_player;
  line(4); self[v::focus_point] = 0;
  line(5); self[v::focus_px] = self[v::x];
  line(6); self[v::focus_py] = self[v::y];
  line(7); self[v::focus_spd] = 0.1;
  line(8); if (instance_exists(ob_friendly_playerai)) self[v::target] = ob_friendly_playerai;
  line(9); if (instance_exists(self[v::target])) {
    line(10); self[v::x] = Of(self[v::target])[v::x] - 480;
    line(11); self[v::y] = Of(self[v::target])[v::y] - 270;
  }
  // Where the follow holds should its target vanish before it is ever seen.
  line(12); self[v::target_seen_x] = self[v::x] + 480;
  self[v::target_seen_y] = self[v::y] + 270;
  line(13); self[v::roomspeed_mod] = 1;
  line(14); self[v::vxx] = self[v::x];
  line(15); self[v::vyy] = self[v::y];
  line(16); self[v::offset] = 1;
  line(17); self[v::follow_x] = 0;
  line(18); self[v::follow_y] = 0;
  line(19); self[v::ahead_x] = 0;
  line(20); self[v::ahead_y] = 0;
  line(21); self[v::ground_y] = 0;
  line(22); self[v::mult_target] = 1;
  line(23); self[v::x_shake] = 0;
  line(24); self[v::y_shake] = 0;
  line(25); self[v::shake_force] = 3;
  line(26); self[v::shake_time] = 0;
  line(27); self[v::dead_trigger] = 0;
  line(28); self[v::dash_lerp_mod] = 1;
  line(29); self[v::dash_old_x] = 0;
  line(30); self[v::dash_old_y] = 0;
  line(31); global[v::vic_camera_follow_x] = 0;
  line(32); global[v::vic_camera_follow_y] = 0;
  line(33); self[v::btrueface_shift] = 0;
  line(34); self[v::btrueface_shake] = 0;
}

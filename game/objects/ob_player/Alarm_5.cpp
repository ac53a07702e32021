// ob_player, alarm 5: one shield drone every 5 steps, spread around the
// ring, each sounding a little higher than the last.
#include "game/objects/ob_player/JetCommon.h"

GAME_EVENT(ob_player, Alarm, 5) {
  if (!(self[v::shielddrone_count] > 0)) return;
  line(2); show_debug_message(Value("shield_") + string(self[v::shielddrone_count]) + "_angle:" +
                              string(self[v::shielddrone_angle]));
  line(3); self[v::shielddrone_count] -= 1;
  line(4); const Value drone = instance_create_depth(self[v::x], self[v::y], self[v::depth] - 1, ob_player_armor);
  self[v::reshld] = drone;
  line(5); drone[v::add_ang] = self[v::shielddrone_angle];
  drone[v::add_ang_target] = self[v::shielddrone_angle];
  drone[v::alarm][1] = self[v::charge_reload_timer] * 0.6;
  if (self[v::alt_super] == 1) drone[v::alt_behaviour] = 1;
  line(6); self[v::shielddrone_angle] += self[v::shielddrone_angle_step];
  line(7); ds_list_add(self[v::shield_drone_list], drone[v::id]);
  line(8); self[v::alarm][5] = 5;
  line(9); jet::PlayOnce(24, 0.8, 1, self[v::drone_pitch]);
  self[v::drone_pitch] += 0.05;
}

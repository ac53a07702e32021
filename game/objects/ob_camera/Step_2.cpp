// ob_camera, End Step: places view 0. The camera follows its target with a
// look-ahead towards the fight and a zoom, is shifted by boss and escort
// encounters, keeps the view in the room and above the ground, shakes it,
// and publishes the view globals last.
#include "game/objects/ob_camera/CameraFollow.h"

using namespace game::camera;

GAME_EVENT(ob_camera, Step, 2) {
  ShakeAndGameSpeed(self);
  line(2); self[v::lerping_to_normal] = 0;
  line(3); if (ob_player[v::dead] || global[v::won] || ob_player[v::outro] || global[v::dfx_stage] >= 0 ||
               (global[v::objective] == "boss" && global[v::objective_progress] >= 1)) {
    line(4); self[v::lerping_to_normal] = 1;
    line(5); self[v::view_size_mult] = lerp(self[v::view_size_mult], 1, 0.1);
    line(6); SetViewSize(self);
  }
  line(8); if (global[v::objective] == "boss" && global[v::objective_progress] >= 1 && global[v::current_mode_played] != 2 &&
               instance_exists(global[v::boss_id]) && global[v::boss_id][v::boss_tag] == "nuke") {
    line(9); const Value boss = global[v::boss_id];
    line(10); self[v::focus_px] = boss[v::x] - ViewWidth() / 2;
    line(11); self[v::focus_py] = boss[v::y] - ViewHeight() / 2 + boss[v::yspd] * 15;
    line(12); self[v::focus_point] = 1;
    line(13); self[v::focus_spd] = 0.05;
  }
  line(15); if (instance_exists(ob_player) && self[v::dead_trigger] == 0 && !self[v::focus_point]) {
    line(16); if (global[v::last_room] == self[v::room]) {
      line(17); self[v::offset] = clamp(self[v::offset] * 0.95 - 0.005, 0, 1);
    } else if (ob_player[v::started_stage] >= 0) {
      line(19); if (self[v::offset] > 0) self[v::offset] = clamp(self[v::offset] * 0.95 - 0.0025, 0, 1);
    } else if (ob_player[v::cutscene] == "twins" && ob_player[v::cutscene_timer] < ob_player[v::cutscene_twin_time] &&
               self[v::offset] > 0) {
      line(21); self[v::offset] = clamp(self[v::offset] * 0.98 - 0.0035, 0, 1);
    }
    line(23); const TargetPoint target = FollowTarget(self);
    line(24); if (ob_player[v::started]) {
      line(25); self[v::vxx] = target.x + target.hspeed * 5;
      line(26); self[v::vyy] = target.y + target.vspeed * 5;
      line(27); LookAheadAndZoomSum(self, other);
      line(28); self[v::ahd_x] += ob_player[v::hspeed] * 2;
      line(29); self[v::ahd_y] += ob_player[v::vspeed] * 2;
      line(30); if (instance_exists(ob_boss_parent) && global[v::current_mode_played] != 2 &&
                    (global[v::boss_id][v::boss_tag] == "nuke" || global[v::boss_id][v::boss_tag] == "truefinalboss")) {
        line(31); self[v::ahd_x] = 0;
        line(32); self[v::ahd_y] = 0;
      }
      line(34); self[v::ahd_x] *= 1.2;
      line(35); self[v::ahd_y] *= 1.2;
      line(36); self[v::ahead_x] = lerp(self[v::ahead_x], clamp(self[v::ahd_x], -200, 200), 0.035);
      line(37); self[v::ahead_y] = lerp(self[v::ahead_y], clamp(self[v::ahd_y], -120, 120), 0.035);
      line(38); GroundOffset(self);
      line(39); if (self[v::lerping_to_normal] == 0) {
        line(40); self[v::mult_target] += ob_player[v::speed] / 100;
        line(41); self[v::view_size_mult] = lerp(self[v::view_size_mult], clamp(self[v::mult_target], 1, 1.3), 0.05);
        line(42); SetViewSize(self);
      }
    } else {
      line(45); self[v::vxx] = target.x + ob_player[v::max_speed_thrust] * 5 + self[v::offset] * ViewWidth() / 6;
      line(46); self[v::vyy] = target.y;
      line(47); GroundOffset(self);
    }
    line(49); if (self[v::room] == 65) self[v::ground_y] = 0;
    line(50); self[v::vxx] -= ViewWidth() / 2;
    line(51); self[v::vyy] -= ViewHeight() / 2;
    line(52); self[v::direction] = point_direction(self[v::x], self[v::y], self[v::vxx], self[v::vyy]);
    line(53); self[v::speed] = round(point_distance(self[v::x], self[v::y], self[v::vxx], self[v::vyy]) / 20);
    line(54); BossEncounter(self);
    line(55); EscortEncounter(self);
    line(56); const Value glide = clamp(self[v::dash_lerp_mod], 0, 1);
    line(57); self[v::x] = lerp(self[v::dash_old_x], self[v::x], glide);
    line(58); self[v::y] = lerp(self[v::dash_old_y], self[v::y], glide);
    line(59); self[v::x] = round(lerp(self[v::x], self[v::vxx] + self[v::ahead_x], glide));
    line(60); self[v::y] = round(lerp(self[v::y], self[v::vyy] + self[v::ahead_y] + self[v::ground_y], glide));
  }
  line(62); if (self[v::focus_point]) {
    line(63); self[v::x] = lerp(self[v::x], self[v::focus_px], self[v::focus_spd]);
    line(64); const Value lowest = instance_exists(ob_ground) ? min(self[v::focus_py], ob_ground[v::y] + 1000) : Value(self[v::focus_py]);
    line(65); self[v::y] = lerp(self[v::y], lowest, self[v::focus_spd]);
    line(66); self[v::speed] = max(self[v::speed] - 0.05, 0);
  }
  line(68); if (self[v::dead_trigger] == 1) self[v::speed] = max(self[v::speed] - 0.05, 0);
  line(69); __view_set(0, 0, self[v::x] + self[v::btrueface_shake]);
  line(70); __view_set(1, 0, self[v::y] + ob_player[v::cam_compensate] + self[v::btrueface_shift] + self[v::btrueface_shake]);
  line(71); if (global[v::dfx_stage] < 0) {
    line(72); __view_set(0, 0, lerp(__view_get(0, 0), clamp(__view_get(0, 0), 0, self[v::room_width] - ViewWidth()), 0.9));
    line(73); self[v::ymult] = 0.025;
    line(74); if (instance_exists(ob_player) && ob_player[v::flytoclouds]) self[v::ymult] = 1;
    line(75); if (__view_get(1, 0) < 0) __view_set(1, 0, __view_get(1, 0) * self[v::ymult]);
  }
  line(77); if (instance_exists(ob_ground)) {
    line(78); __view_set(1, 0, lerp(__view_get(1, 0), min(__view_get(1, 0), ob_ground[v::y] - ViewHeight() + 64), 0.9));
  }
  line(80); __view_set(0, 0, __view_get(0, 0) + round(self[v::x_shake]));
  line(81); __view_set(1, 0, __view_get(1, 0) + round(self[v::y_shake]));
  line(82); if (self[v::dash_lerp_mod] < 1) self[v::dash_lerp_mod] = clamp(self[v::dash_lerp_mod] + 0.022, -1, 1);
  line(83); global[v::xview] = __view_get(0, 0);
  line(84); global[v::yview] = __view_get(1, 0);
  line(85); global[v::wview] = __view_get(2, 0);
  line(86); global[v::hview] = __view_get(3, 0);
}

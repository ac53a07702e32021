// ob_enemy1_rocket, End Step: everything the rocket decides, after the
// frame's motion and collisions. Without a player jet it flies straight.
#include "game/objects/ob_enemy1_rocket/Homing.h"

GAME_EVENT(ob_enemy1_rocket, Step, 2) {
  const bool player = instance_exists(ob_player);
  line(1); rocket::PickTarget(self);
  line(2); rocket::EaseSpeedFactor(self);
  if (player) {
    line(3); rocket::RunHack(self);
    line(4); if (self[v::hacked]) rocket::ConvertToPlayerRocket(self);
  }
  line(5); rocket::LockOnAndTouch(self);
  line(6); if (self[v::dead_trigger] == 1) {
    self[v::dead_timer] += 1;
    if (self[v::dead_timer] > self[v::dead_timer_max]) instance_destroy();
  }
  line(8); rocket::DropOrSteer(self);
  line(9); self[v::speed] = self[v::spd] * self[v::speed_lock];
  if (self[v::wing_timer] < 0) self[v::direction] += self[v::angle_wiggle];
  line(10); rocket::Weave(self);
  line(11); if (self[v::spd] < self[v::spd_max]) self[v::spd] += self[v::spd_plus];
  self[v::spd_plus] += self[v::spd_plus_add];
  self[v::image_angle] = self[v::direction];
  if (player) {
    line(12); rocket::WarnOfDanger(self, other);
    line(13); rocket::CountNearRocket(self);
  }
  line(14); if (global[v::debug_collectstats] == 1) {
    const Value vx = __view_get(0, 0), vy = __view_get(1, 0);
    if (point_in_rectangle(self[v::x], self[v::y], vx, vy, vx + __view_get(2, 0), vy + __view_get(3, 0))) {
      self[v::onscreen_timer] += 1;
    } else {
      self[v::onscreen_timer] = 0;
    }
  }
  line(15); if (self[v::x] < -200 || self[v::x] > self[v::room_width] + 200 || self[v::y] < -200 ||
                self[v::y] > self[v::room_height] + 200) {
    self[v::dead_by_player] = 1;
    instance_destroy();
  }
}

// The pieces of the mission camera's End Step: game speed and shake, the
// look-ahead and zoom sum over the fight around the jet, the boss and
// escort framing, and the view's bounds. Each runs on the camera as self.
#pragma once

#include "game/lang/Game.h"

namespace game::camera {

inline Value ViewWidth() { return __view_get(2, 0); }
inline Value ViewHeight() { return __view_get(3, 0); }
inline void SetViewSize(Instance& self) {
  __view_set(2, 0, 960 * self[v::view_size_mult]);
  __view_set(3, 0, 540 * self[v::view_size_mult]);
}

// Turns the shake into this frame's view offsets and the hit-stop factor
// into the game speed; a shake slows the game by up to 14 frames a second.
inline void ShakeAndGameSpeed(Instance& self) {
  if (self[v::shake_time] > 0) {
    self[v::shake_time] -= 1;
    self[v::shk_amount] = self[v::shake_force] * 1.2 * global[v::sys_camera_shake];
    self[v::x_shake] = random_range(-self[v::shk_amount], self[v::shk_amount]);
    self[v::y_shake] = random_range(-self[v::shk_amount], self[v::shk_amount]);
    if (ob_player[v::started] == 1) {
      game_set_speed(round(clamp((60 - min(14, self[v::shk_amount] * 2)) * self[v::roomspeed_mod], 1, 60)), 0);
    }
  } else {
    self[v::x_shake] = 0;
    self[v::y_shake] = 0;
    game_set_speed(round(clamp(60 * self[v::roomspeed_mod], 1, 60)), 0);
  }
  if (global[v::current_mode_played] == 2 && instance_exists(ob_player) && ob_player[v::dead]) {
    self[v::roomspeed_mod] = 1;
    game_set_speed(60, 0);
  }
}

// The target's position, or where it was last seen once it is gone, so that
// the follow holds its last goal instead of running to the room's corner.
struct TargetPoint {
  Value x, y, hspeed, vspeed;
};
inline TargetPoint FollowTarget(Instance& self) {
  if (instance_exists(self[v::target])) {
    const Value target = self[v::target];
    self[v::target_seen_x] = target[v::x];
    self[v::target_seen_y] = target[v::y];
    return {target[v::x], target[v::y], target[v::hspeed], target[v::vspeed]};
  }
  return {self[v::target_seen_x], self[v::target_seen_y], 0, 0};
}

// 0 on the ground line, 100 pixels of downward lead 750 pixels above it;
// without a ground the offset keeps its value.
inline void GroundOffset(Instance& self) {
  if (!instance_exists(ob_ground)) return;
  self[v::ground_y] = 100 - min(abs(ob_player[v::y] - ob_ground[v::y]), 750) / 750 * 100;
}

// One family's share of the look-ahead and of the zoom goal. A pull of 0
// gives no look-ahead, a zoom weight of 0 no zoom share.
struct Family {
  Object object;
  double pull;
  bool facing;
  double zoom;
};
inline void VisitFamily(Instance& self, Instance& other, const Family& family, const Value& jetX,
                        const Value& jetY) {
  with (family.object) {
    const Value dx = self[v::x] - jetX;
    const Value dy = self[v::y] - jetY;
    if (family.pull > 0) {
      const Value margin = other[v::_margin];
      const bool nearScreen = jetX - 480 - margin < self[v::x] && self[v::x] < jetX + 480 + margin &&
                              jetY - 270 - margin / 2 < self[v::y] && self[v::y] < jetY + 270 + margin / 2;
      if (nearScreen) {
        Value weight = 1;
        if (family.facing) {
          self[v::dir_fac] =
              1 - abs(angle_difference(self[v::direction], point_direction(self[v::x], self[v::y], jetX, jetY))) / 180;
          weight = self[v::dir_fac];
        }
        other[v::ahd_x] += weight * dx / family.pull;
        other[v::ahd_y] += weight * dy / family.pull;
      }
    }
    if (family.zoom > 0) {
      const Value distance = point_distance(0, 0, dx, dy);
      self[v::_am] = sin((1 - min(distance / other[v::_maxdist], 1)) * 1.6 * 3.141592653589793);
      if (self[v::_am] < 0) self[v::_am] *= other[v::_neg_mult];
      other[v::mult_target] += self[v::_am] * family.zoom;
    }
  }
}

// Leads the view towards the enemies, bullets, rockets and explosions near
// the jet, and sums the zoom goal over the fight around it.
inline void LookAheadAndZoomSum(Instance& self, Instance& other) {
  self[v::ahd_x] = 0;
  self[v::ahd_y] = 0;
  self[v::mult_target] = 1;
  self[v::_margin] = 200;
  self[v::_maxdist] = 900;
  self[v::_neg_mult] = 1.5;
  const Value jetX = ob_player[v::x];
  const Value jetY = ob_player[v::y];
  const Family families[] = {
      {ob_enemy_papa, 15, true, 0.075}, {ob_enemy0_bullet, 30, true, 0.03}, {ob_enemy1_rocket, 12.5, false, 0.075},
      {ob_explosion, 15, false, 0},     {ob_boss_parent, 0, false, 0.125},  {ob_escortship, 0, false, 0.075},
  };
  for (const Family& family : families) VisitFamily(self, other, family, jetX, jetY);
}

// Eases the encounter offset 1 % of the way towards (x, y).
inline void EaseFollow(Instance& self, const Value& x, const Value& y) {
  self[v::follow_x] = lerp(self[v::follow_x], x, 0.01);
  self[v::follow_y] = lerp(self[v::follow_y], y, 0.01);
}
// Measures the jet to the point; near, eases towards 1/k of the way there.
inline bool FramePoint(Instance& self, const Value& px, const Value& py, double nearDistance, bool hidden, double k) {
  self[v::pDist] = point_distance(ob_player[v::x], ob_player[v::y], px, py);
  self[v::pDir] = point_direction(ob_player[v::x], ob_player[v::y], px, py);
  const bool near = self[v::pDist] < nearDistance && !hidden;
  if (near) EaseFollow(self, lengthdir_x(self[v::pDist] / k, self[v::pDir]), lengthdir_y(self[v::pDist] / k, self[v::pDir]));
  return near;
}

// A boss fight shifts the follow towards the boss; a dead boss hands the
// follow to its energy orb (or its wreck) and starts the jet's outro.
inline void BossEncounter(Instance& self) {
  if (!instance_exists(ob_boss_parent) || !ob_player[v::started] || global[v::current_mode_played] == 2) return;
  const Value boss = global[v::boss_id];
  if (boss[v::dead]) {
    ob_player[v::outro] = 1;
    self[v::dash_lerp_mod] = 0.02;
    self[v::target] = instance_exists(ob_energy_orb) ? Value(ob_energy_orb.number) : boss;
    self[v::dash_old_x] = self[v::x];
    self[v::dash_old_y] = self[v::y];
  } else {
    const Value tag = boss[v::boss_tag];
    const bool hidden = bool(boss[v::hidden]);
    if (tag == "twins") {
      self[v::not_near] = 1;
      if (instance_exists(ob_twin_1) && FramePoint(self, ob_twin_1[v::x], ob_twin_1[v::y], 775, hidden, 6)) self[v::not_near] = 0;
      if (instance_exists(ob_twin_2) && FramePoint(self, ob_twin_2[v::x], ob_twin_2[v::y], 775, hidden, 6)) self[v::not_near] = 0;
      if (self[v::not_near]) EaseFollow(self, 0, 0);
    } else if (tag == "nuke") {
      EaseFollow(self, ViewWidth() / 10, 0);
    } else if (tag == "blackknight") {
      if (instance_exists(ob_blackknight)) {
        if (!FramePoint(self, ob_blackknight[v::x], ob_blackknight[v::y], 900, hidden, 4)) EaseFollow(self, 0, 0);
      } else {
        // Without the knight the framed vector is zero, near or not.
        self[v::pDist] = 0;
        self[v::pDir] = 0;
        EaseFollow(self, 0, 0);
      }
    } else {
      const bool finalBoss = tag == "finalboss" || tag == "truefinalboss";
      if (!FramePoint(self, boss[v::x], boss[v::y], finalBoss ? 850 : 775, hidden, finalBoss ? 4 : 4.5)) EaseFollow(self, 0, 0);
    }
  }
  self[v::vxx] += self[v::follow_x];
  self[v::vyy] += self[v::follow_y];
}

// The ship to protect comes into the picture; its wreck takes the follow.
inline void EscortEncounter(Instance& self) {
  if (!instance_exists(ob_escortship)) return;
  if (!ob_escortship[v::dead]) {
    if (!FramePoint(self, ob_escortship[v::x], ob_escortship[v::y], 775, false, 10)) EaseFollow(self, 0, 0);
  } else {
    self[v::dash_lerp_mod] = 0.1;
    self[v::target] = ob_escortship;
    self[v::dash_old_x] = self[v::x];
    self[v::dash_old_y] = self[v::y];
  }
  self[v::vxx] += self[v::follow_x];
  self[v::vyy] += self[v::follow_y];
}

}  // namespace game::camera

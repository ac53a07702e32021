// What the player's homing rockets share: choosing a target by family (the
// parts of the submarine boss are aimed at their centre), resisting an enemy
// hacker and handing over to an enemy rocket when taken, following an enemy
// countermeasure flare, the wiggle walk of their heading, the surface and
// twin-jet contacts, and the hack progress drawn over them.
#pragma once

#include "game/objects/PlayerWeapons.h"

namespace game::rockets {

// A submarine part is aimed at through its centre, not its origin.
inline void AimAtSubmarineCentre(Instance& self) {
  Value target = self[v::target];
  if (object_get_parent(target[v::object_index]) == ob_submarine.number) {
    self[v::offx] = target[v::sprite_width] / 2;
    self[v::offy] = target[v::sprite_height] / 2;
  }
}

// Any one of the family's instances, each as likely.
inline Value RandomOf(const Object& family) {
  return instance_find(family, irandom(instance_number(family) - 1));
}

// A random enemy, else a random boss part, else none.
inline void ChooseRandomTarget(Instance& self) {
  if (instance_exists(ob_enemy_papa)) {
    self[v::target] = RandomOf(ob_enemy_papa);
  } else if (instance_exists(ob_boss_parent)) {
    self[v::target] = RandomOf(ob_boss_parent);
    AimAtSubmarineCentre(self);
  } else {
    self[v::target] = noone;
  }
}

// The nearest boss part or enemy, in the order the rocket prefers them;
// none when neither exists.
inline void ChooseNearestTarget(Instance& self, bool bossFirst) {
  const bool boss = instance_exists(ob_boss_parent), enemy = instance_exists(ob_enemy_papa);
  if (boss && (bossFirst || !enemy)) {
    self[v::target] = instance_nearest(self[v::x], self[v::y], ob_boss_parent);
    AimAtSubmarineCentre(self);
  } else if (enemy) {
    self[v::target] = instance_nearest(self[v::x], self[v::y], ob_enemy_papa);
  } else {
    self[v::target] = noone;
  }
}

// A homing rocket's flight at launch: at rest, steering with `angleMod`,
// accelerating towards 10 by a growing increment, wiggling from a random
// offset.
inline void StartFlight(Instance& self, double angleMod) {
  self[v::target_x] = 0;
  self[v::target_y] = 0;
  self[v::image_speed] = 0;
  self[v::angle_mod] = angleMod;
  self[v::am] = 0;
  self[v::spd] = 0;
  self[v::spd_max] = 10;
  self[v::spd_plus] = 0.25;
  self[v::aws] = 0;
  self[v::angle_wiggle] = irandom_range(-4, 4);
}

inline void SetUpHackResistance(Instance& self) {
  self[v::hacking] = 0;
  self[v::hacked] = 0;
  self[v::hack_timer_default] = 35;
  if (global[v::hack_module] == 1) self[v::hack_timer_default] = 160;
  self[v::hack_timer] = self[v::hack_timer_default];
}

// The enemy rocket that takes a hacked rocket's place flies on along the
// same path with the same trail; the player's rocket leaves no blast.
inline void HandOverToEnemy(Instance& self) {
  global[v::hacked_rocket_num] += 1;
  self[v::dmg] = 0;
  self[v::should_explode] = 0;
  instance_destroy();
  self[v::rocket] = instance_create(self[v::x], self[v::y], ob_enemy1_rocket);
  Value rocket = self[v::rocket];
  rocket[v::direction] = self[v::direction];
  rocket[v::image_angle] = self[v::image_angle];
  rocket[v::hspeed] = self[v::hspeed];
  rocket[v::vspeed] = self[v::vspeed];
  rocket[v::sprite_index] = self[v::sprite_index];
  self[v::arr_h] = array_height_2d(self[v::ArrayTrail]);
  rocket[v::spd] = self[v::speed];
  for (Value i = 0; i < self[v::arr_h]; i += 1) {
    for (int column = 0; column < 3; ++column) rocket[v::ArrayTrail][i][column] = self[v::ArrayTrail][i][column];
  }
}

// A hacker wears the resistance down while it holds the rocket; away from
// one the resistance comes back a step at a time. A rocket worn down is
// handed over.
inline void ResistHacking(Instance& self) {
  if (self[v::hacking] && !self[v::hacked]) self[v::hack_timer] -= 1;
  if (!self[v::hacking] && self[v::hack_timer] < self[v::hack_timer_default]) self[v::hack_timer] += 1;
  if (self[v::hack_timer] <= 0) self[v::hacked] = 1;
  if (self[v::hacked]) HandOverToEnemy(self);
}

// An enemy flare within 200 pixels lures the rocket; within 10 it sets it
// off with half its damage.
inline void FollowCountermeasure(Instance& self) {
  if (!instance_exists(ob_enemy_countermeasure)) return;
  self[v::close_flare] = instance_nearest(self[v::x], self[v::y], ob_enemy_countermeasure);
  if (distance_to_object(self[v::close_flare]) < 200) self[v::target] = self[v::close_flare];
  if (distance_to_object(self[v::close_flare]) < 10) {
    self[v::dmg] = self[v::dmg] / 2;
    instance_destroy();
  }
}

// Turns towards the target's aim point, at most 10 degrees scaled by the
// homing strength, with the wiggle on top.
inline void TurnTowardsTarget(Instance& self) {
  self[v::target_x] = self[v::target][v::x] + self[v::offx];
  self[v::target_y] = self[v::target][v::y] + self[v::offy];
  Value aim = point_direction(self[v::x], self[v::y], self[v::target_x], self[v::target_y]);
  Value diff = angle_difference(self[v::direction], aim);
  self[v::direction] += min(abs(diff), 10) * -sign(diff) * self[v::angle_mod] + self[v::angle_wiggle];
}

// The wiggle walks between -5 and 5 and back, one degree a step.
inline void WalkWiggle(Instance& self) {
  if (self[v::aws] == 0) {
    if (self[v::angle_wiggle] < 5) self[v::angle_wiggle] += 1; else self[v::aws] = 1;
  }
  if (self[v::aws] == 1) {
    if (self[v::angle_wiggle] > -5) self[v::angle_wiggle] -= 1; else self[v::aws] = 0;
  }
}

// Over the sea a rocket vanishes; over land it explodes at the surface.
inline void MeetSurface(Instance& self) {
  if (global[v::location] == "ocean") self[v::should_explode] = 0;
  instance_destroy();
}

// A wreck lets the rocket through, and so does a rolling twin jet; a twin
// jet that does not roll takes `twinShare` of the damage. Any other contact
// ends the rocket (`end`: destroyed, or the shell's pierce).
template <typename End>
inline void MeetBoss(Instance& self, Instance& other, double twinShare, End end) {
  if (other[v::destroyed]) return;
  Value name = object_get_name(other[v::object_index]);
  if (name == "ob_twin_1" || name == "ob_twin_2") {
    if (other[v::roll_mode] == 0) {
      self[v::dmg] *= twinShare;
      end();
    }
  } else {
    end();
  }
}
inline void MeetBoss(Instance& self, Instance& other, double twinShare) {
  MeetBoss(self, other, twinShare, [] { instance_destroy(); });
}

// The takeover's progress: the frame falls from the last towards 0.
inline void DrawHackProgress(Instance& self) {
  if (self[v::hack_timer] < self[v::hack_timer_default]) {
    Value frame = floor(sprite_get_number(498) * self[v::hack_timer] / self[v::hack_timer_default]);
    DrawSpriteDirect(498, frame, self[v::x], self[v::y]);
  }
}

// The red ring that jitters and widens with the distance from the jet.
inline void DrawDistanceRing(Instance& self) {
  if (!weapons::PlayerPresent()) return;
  Value wide = irandom_range(1, 3);  // drawn first
  Value r = wide * round(distance_to_object(ob_player)) / 130;
  r += irandom_range(1, 4);
  draw_circle_custom(self[v::x], self[v::y], r, true);
}

// Trail and sprite under the screen tint, then the red distance ring drawn
// additively; blending and colour are left as they were.
inline void DrawWithRing(Instance& self, double trailLength) {
  weapons::DrawTinted([&] {
    draw_trail(trailLength, 3, -1, -1, 1, 1);
    draw_self();
  });
  draw_set_colour(255);
  draw_set_blend_mode(1);
  DrawDistanceRing(self);
  draw_set_blend_mode(0);
  draw_set_colour(16777215);
}

// An enemy or boss part inside the fuse distance sets the charge off.
inline bool FuseTripped(const Value& distance) {
  return distance_to_object(ob_enemy_papa) < distance || distance_to_object(ob_boss_parent) < distance;
}

}  // namespace game::rockets

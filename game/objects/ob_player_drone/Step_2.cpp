// Slow down, die when out of hit points, aim at the nearest enemy (else
// boss) and fire on an intercept course when it is in range and above the
// ground.
#include "game/lang/Game.h"

namespace {

using namespace game;

void Fire(Instance& self) {
  self[v::bul] = instance_create(self[v::x], self[v::y], ob_player_bullet);
  Value bullet = self[v::bul];
  bullet[v::spd] = 6;
  bullet[v::papa] = self.Number();
  bullet[v::drone_shot] = 1;
  bullet[v::low_alpha] = 1;
  self[v::short_s_random] = choose(5, 7, 6, 8, 9);
  audio_play_sound_at(self[v::short_s_random], self[v::x], self[v::y], 0, 400, 7000, 1, false, 1);
  audio_sound_gain(self[v::short_s_random], 0.9 * global[v::sys_sfx_volume], 0);
  audio_sound_pitch(self[v::short_s_random], random_range(0.95, 1.05));
  bullet[v::speed_mod] = 11;
  bullet[v::direction] = self[v::course] + random_range(-7, 7);
  bullet[v::dmg] = self[v::damage];
  bullet[v::lifetime] = self[v::range] / bullet[v::spd] + 5;
  bullet[v::alarm][0] = self[v::range] / bullet[v::spd] + 5;
  bullet[v::owner] = 0;
  self[v::shot_muzzle] = irandom_range(25, 40);
}

}  // namespace

GAME_EVENT(ob_player_drone, Step, 2) {
  self[v::speed] = lerp(self[v::speed], 0, 0.05);
  line(2); if (self[v::hp] <= 0) {
    instance_destroy();
    return;
  }
  line(3); if (instance_exists(ob_enemy_papa)) {
    self[v::target] = instance_nearest(self[v::x], self[v::y], ob_enemy_papa);
  } else if (instance_exists(ob_boss_parent)) {
    self[v::target] = instance_nearest(self[v::x], self[v::y], ob_boss_parent);
  } else {
    self[v::target] = 0;
  }
  line(4); if (self[v::reload] > 0) self[v::reload] -= 1;
  line(5); if (self[v::target] != 0 && distance_to_object(self[v::target]) <= self[v::range] &&
               self[v::target][v::y] < ob_ground[v::y] + 40 && self[v::reload] <= 0) {
    self[v::course] = intercept_course(self.Number(), self[v::target], 6);
    self[v::reload] = irandom_range(5, 9);
    if (self[v::course] != -1) Fire(self);
  }
}

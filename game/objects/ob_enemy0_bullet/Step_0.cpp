// ob_enemy0_bullet, Step: growth, the shot sound, and the behaviours the
// shooter switched on (homing, brake and relaunch, trail, zigzag).
#include "game/lang/Game.h"
#include "game/objects/Afterimages.h"

namespace {

using namespace game;

void PlayShotSound(Instance& self) {
  if (self[v::room] == 64) self[v::shot_sound] = 102;
  audio_play_sound_at(self[v::shot_sound], self[v::x], self[v::y], 0, 400, 700, 1, false, 1);
  audio_sound_gain(self[v::shot_sound], 1 * global[v::sys_sfx_volume], 0);
  audio_sound_pitch(self[v::shot_sound], random_range(0.8, 1.1));
  self[v::forced_sound] = 0;
}

void Home(Instance& self) {
  if (self[v::homing_timer] > 0) {
    self[v::homing_spd] = self[v::homing_spd] * self[v::homing_timer] / self[v::homing_timer_default];
    self[v::homing_timer] -= 1;
  }
  self[v::spd] = self[v::homing_spd];
  if (self[v::homing_timer] > 0 && self[v::homing_timer] < 5) {
    // A plain blend of the two angles, without wrapping at 0/360.
    Value bearing = point_direction(self[v::x], self[v::y], ob_player[v::x], ob_player[v::y]);
    self[v::direction] = lerp(self[v::direction], bearing, 0.5);
  }
  if (self[v::homing_timer] <= 0) self[v::homing_spd] = lerp(self[v::homing_spd], self[v::homing_spd_target], 0.1);
}

void BrakeAndRelaunch(Instance& self) {
  if (self[v::stop_pause_first]) {
    self[v::stop_pause_first] = 0;
    self[v::stop_pause_max] = self[v::spd];
  }
  if (self[v::stop_pause_reached]) {
    self[v::spd] = lerp(self[v::spd], self[v::stop_pause_max], self[v::stop_pause_accel]);
  } else {
    self[v::spd] = self[v::spd] * self[v::stop_pause_fric];
    if (self[v::spd] <= self[v::stop_pause_max] * 0.05) self[v::stop_pause_reached] = 1;
  }
}

}  // namespace

GAME_EVENT(ob_enemy0_bullet, Step, 0) {
  if (self[v::scale] < 1) self[v::scale] += 0.1;
  line(2); self[v::speed] = self[v::spd];
  line(3); if (self[v::image_xscale] < 1) self[v::image_xscale] = clamp(self[v::image_xscale] + 0.125, 0, 1);
  line(4); if (self[v::image_yscale] < 1) self[v::image_yscale] = clamp(self[v::image_yscale] + 0.125, 0, 1);
  line(5); if (self[v::forced_sound] == 1) PlayShotSound(self);
  line(6); if (self[v::lifetime] < 50) self[v::lifetime] += 1;
  line(7); if (self[v::homing]) Home(self);
  line(8); if (self[v::stop_pause]) BrakeAndRelaunch(self);
  line(9); if (self[v::ghosting] == 1) RecordAfterimages(self);
  line(10); if (self[v::zigzag] && (!self[v::stop_pause] || self[v::stop_pause_reached])) {
    self[v::zigzag_t] = (self[v::zigzag_t] + self[v::zigzag_increment]) % 360;
    self[v::zigzag_shift] = self[v::zigzag_amplitude] * dsin(self[v::zigzag_t]);
    self[v::direction] = self[v::zigzag_direction] + self[v::zigzag_shift];
  }
  line(15); if (global[v::debug_collectstats] == 1) {
    if (point_in_rectangle(self[v::x], self[v::y], global[v::xview], global[v::yview],
                           global[v::xview] + global[v::wview], global[v::yview] + global[v::hview])) {
      self[v::onscreen_timer] += 1;
    } else {
      self[v::onscreen_timer] = 0;
    }
  }
  line(21); if (self[v::x] < -200 || self[v::x] > self[v::room_width] + 200) instance_destroy();
  line(22); if (self[v::y] < -200 || self[v::y] > self[v::room_height] + 200) instance_destroy();
}

// The dusk backdrop's flight: in the climb room, once the jet has started and
// no radio call is open, the backdrop flies the jet up into space. Thrust and
// afterburner act on the jet from outside, while climb offset thresholds
// darken the sky, fade the speed lines, bring in the earth, switch the jet to
// its ending sprite and drive the final scene through its stages. Everything
// runs once per draw call of the backdrop.
#pragma once

#include "game/lang/Game.h"

namespace game::dusk {

inline constexpr int kClimbRoom = 17;
inline constexpr int kEndingJet = 1015;
inline constexpr int kEngineLoop = 0, kAfterburnerLoop = 4, kIgnition = 14, kTakeoff = 15, kThrustStart = 18;

// Engine sounds: gains and pitches go to the sound itself, not to one
// playing copy.
inline void PlayOnce(int sound, int priority, double lowPitch, double highPitch) {
  audio_play_sound(sound, priority, false);
  audio_sound_pitch(sound, random_range(lowPitch, highPitch));
  audio_sound_gain(sound, global[v::sys_sfx_volume], 0);
}

// On the jet (self): thrust grows by its boost up to its maximum.
inline void GrowThrust(Instance& self) {
  if (self[v::force_thrust] < self[v::force_thrust_max]) {
    self[v::force_thrust] += self[v::thrust_boost];
  } else {
    self[v::force_thrust] = self[v::force_thrust_max];
  }
}

inline void EaseFreefallSound(Instance& self) {
  if (self[v::snd_freefall_gain_mod] > 0) self[v::snd_freefall_gain_mod] -= 0.1;
}

inline void Thrust(Instance& self, Instance& other) {
  with (ob_player) {
    if (self[v::snd_thrust_soundlock] == 0 && self[v::aftrbrn_mode] == 0) {
      self[v::snd_thrust_soundlock] = 1;
      PlayOnce(kThrustStart, 1, 0.9, 1.1);
    }
    GrowThrust(self);
    self[v::spawnSmoke] = 1;
    self[v::smokeActive] = 1;
    EaseFreefallSound(self);
    audio_sound_gain(kEngineLoop, global[v::sys_sfx_volume], 300);
  }
}

// The afterburner's ignition, once per run of it.
inline void Ignite(Instance& self) {
  self[v::aftrbrn_mode] = 1;
  self[v::thrust_boost] = self[v::max_thrust_boost_aftrbrn];
  audio_sound_gain(kAfterburnerLoop, global[v::sys_sfx_volume], 150);
  self[v::afterburn_boost] = 1;
  self[v::afterburn_img] = 0;
  self[v::hspeed] += lengthdir_x(1, self[v::image_angle]);
  self[v::vspeed] += lengthdir_y(1, self[v::image_angle]);
  self[v::max_speed] = self[v::max_speed_aftrbrn];
  if (self[v::burst_type] == 344) sc_camera_set_shake(4, 14);
  if (!audio_is_playing(kTakeoff)) PlayOnce(kIgnition, 0, 0.8, 1.2);
  audio_sound_gain(kAfterburnerLoop, global[v::sys_sfx_volume], 150);
  GrowThrust(self);
  motion_add(self[v::image_angle], self[v::force_thrust] * self[v::thrust_boost]);
}

inline void Boost(Instance& self, Instance& other) {
  with (ob_player) {
    sc_camera_set_shake((1 - self[v::speed] / self[v::max_speed_aftrbrn] * 0.65) * 2.5, 1);
    self[v::aftrbrn_overheat_cm] = 0;
    if (self[v::aftrbrn_mode] == 0) Ignite(self);
    if (self[v::max_speed] < self[v::max_speed_aftrbrn]) {
      self[v::max_speed] = lerp(self[v::max_speed], self[v::max_speed_aftrbrn], 0.1);
    }
    self[v::spawnSmoke] = 2;
    self[v::smokeActive] = 1;
    EaseFreefallSound(self);
  }
}

inline void Flash(const Ref& holder, double brightness, double blinkSpeed) {
  holder = instance_create_depth(0, 0, -500, ob_flash);
  Of(holder)[v::brightness] = brightness;
  Of(holder)[v::blink_spd] = blinkSpeed;
}

// Past 540 the sky turns from dusk to night over a hundred calls; below it
// the thrust is kept on.
inline void DarkenSky(Instance& self) {
  if (self[v::dusk_y_off] > 540) {
    self[v::dusk_t] = max(self[v::dusk_t] - 0.01, 0);
    const Value t = self[v::dusk_t];
    self[v::back_color_lo] = make_colour_rgb(lerp(16, 136, t), lerp(17, 118, t), lerp(28, 93, t));
    self[v::back_color_hi] = self[v::back_color_lo];
  } else {
    self[v::player_thrust] = 1;
  }
}

// Past 660 the earth rises and the speed lines fade out; below it they fade in.
inline void FadeSpeedLines(Instance& self, Instance& other) {
  if (self[v::dusk_y_off] > 660) {
    self[v::draw_earth] = 1;
    self[v::draw_earth_y] *= 0.995;
    self[v::speedline_alpha] = lerp(self[v::speedline_alpha], 0, 0.025);
    self[v::bg_spd] = lerp(self[v::bg_spd], 0.025, 0.05);
  } else {
    self[v::speedline_alpha] = lerp(self[v::speedline_alpha], 1, 0.025);
  }
  with (ob_speedlines) self[v::alpha_mult] = other[v::speedline_alpha];
}

// Past 720 the engines stop and the jet takes its ending sprite with a flash.
inline void TakeEndingSprite(Instance& self, Instance& other) {
  if (!(self[v::dusk_y_off] > 720)) return;
  if (self[v::player_thrust]) {
    self[v::player_thrust] = 0;
    self[v::player_boost] = 0;
  }
  with (ob_player) {
    if (self[v::sprite_index] != kEndingJet) {
      self[v::sprite_index] = kEndingJet;
      self[v::image_index] = 0;
      self[v::image_angle] = 0;
      PlayOnce(kIgnition, 0, 0.8, 1.2);
      Flash(self[v::flash], 250, 5);
    }
  }
}

// The scene's stage 1: the jet is done, its engines fall silent.
inline void EndJetFlight(Instance& self, Instance& other) {
  Flash(self[v::flash], 400, 4);
  with (ob_player) {
    self[v::finalscene_done] = 1;
    self[v::force_thrust] = 0;
    self[v::snd_thrust_soundlock] = 0;
    audio_sound_gain(kEngineLoop, 0, 700);
    audio_sound_gain(kAfterburnerLoop, 0, 300);
    self[v::aftrbrn_mode] = 0;
    self[v::aftrbrn_cooldown] = self[v::aftrbrn_cooldown_default];
    self[v::aftrbrn_overheat_cm] = 1;
  }
}

// Past 800 the final scene: stage 0 pushes the jet up under boss fire, stage
// 1 (once the scene's progress passes 1.6) brings it to a halt. Each test
// reads the scene's stage afresh.
inline void RunFinalScene(Instance& self, Instance& other) {
  if (!(self[v::dusk_y_off] > 800)) return;
  if (ob_aegis_finalscene[v::stage] < 0) {
    ob_aegis_finalscene[v::stage] = 0;
    ob_player[v::depth] = 50;
  }
  if (ob_aegis_finalscene[v::stage] == 0 && ob_aegis_finalscene[v::prog] > 1.6) {
    ob_aegis_finalscene[v::stage] = 1;
    ob_aegis_finalscene[v::prog] = 0;
    ob_aegis_finalscene[v::img] = 0;
    EndJetFlight(self, other);
  }
  if (ob_aegis_finalscene[v::stage] == 0) {
    self[v::pspd_add] = min(self[v::pspd_add] + 0.25, 3);
    ob_player[v::y] -= 10 * self[v::pspd_add];
  }
  if (ob_aegis_finalscene[v::stage] == 1) {
    self[v::pspd_mult] *= 0.9;
    ob_player[v::speed] *= self[v::pspd_mult];
    part_system_clear(global[v::ps_boss_fire]);
  }
  if (ob_aegis_finalscene[v::stage] == 0 && ob_aegis_finalscene[v::prog] > 0.9) {
    self[v::fire_timer] -= 1;
    if (self[v::fire_timer] < 0) {
      self[v::fire_timer] = irandom_range(0, 2);
      for (int burst = 0; burst < 4; ++burst) {
        part_particles_create(global[v::ps_boss_fire], ob_player[v::x] - 5 + random(10),
                              ob_player[v::y] - 5 + random(10), global[v::pt_boss_fire], 1);
      }
    }
  }
}

inline void Climb(Instance& self, Instance& other) {
  self[v::player_target_spd] = min(self[v::player_target_spd] + 0.01, 10);
  if (self[v::player_target_spd] > 8 && self[v::player_target_spd] < 9) self[v::player_boost] = 1;
  ob_player[v::speed] = lerp(ob_player[v::speed], self[v::player_target_spd], 0.1);
  ob_player[v::gravity] = 0;
  DarkenSky(self);
  FadeSpeedLines(self, other);
  TakeEndingSprite(self, other);
  RunFinalScene(self, other);
  self[v::dusk_y_off] += abs(ob_player[v::vspeed]) * self[v::bg_spd];
}

// Thrust and afterburner act whenever their flags are on; the climb itself
// only in the climb room, after the start and while no radio call is open.
inline void Fly(Instance& self, Instance& other) {
  if (self[v::player_thrust]) Thrust(self, other);
  if (self[v::player_boost]) Boost(self, other);
  if (self[v::room] == kClimbRoom && ob_player[v::started] && !instance_exists(ob_inmission_dialogue)) {
    Climb(self, other);
  }
}

}  // namespace game::dusk

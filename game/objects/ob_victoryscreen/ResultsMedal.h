// The results screen's rank medal and hearts row: the medal pulses on each
// rank the tally reveals; the hearts fade in by the health left and, after
// a clean run, either fly into the medal (top rank, which then turns into
// the ace medal) or give way to the clean-run icon.
#pragma once

#include "game/objects/ob_victoryscreen/ResultsBar.h"

namespace game::results {

inline constexpr int kHeartSprite = 534, kCleanRunFrame = 2, kFlashShader = 3;

// The same sprite once more through the white shader, added, for a pulse.
inline void FlashOverlay(const Value& sprite, const Value& frame, const Value& x, const Value& y, const Value& scale,
                         const Value& alpha) {
  draw_set_blend_mode(bm_add);
  shader_set(kFlashShader);
  draw_sprite_ext(sprite, frame, x, y, scale, scale, 0, c_white, alpha);
  shader_reset();
  draw_set_blend_mode(bm_normal);
}

inline void Pulse(Instance& self, double grow, double flash) {
  self[v::rank_icon_scale_add] += grow;
  self[v::rank_icon_scale] = 1.5 * self[v::rank_icon_scale_add];
  self[v::rank_letter_alpha] = flash;
}

// The ace swap and the pulse with its sound for a letter just revealed;
// the pitch climbs with the letter, the final rank has its own sound.
inline void MedalSteps(Instance& self) {
  if ((self[v::heart_ace_lock][2] == 1 && self[v::show_ace_rank] == 1 && self[v::ace_module] == 0) ||
      (self[v::ace_module] == 1 && self[v::heart_ace_lock][1] == 1 && self[v::show_ace_rank] == 1)) {
    self[v::rank_sprite] = kAceMedal;
    self[v::rank_draw] = 0;
  }
  if (self[v::rank_letter_doflash] != 1) return;
  self[v::rank_letter_doflash] = 0;
  Pulse(self, 0.2, 1.2);
  if (self[v::rank_draw] != self[v::rank_stop]) {
    audio_play_sound(kRankStepSound, 0, false);
    audio_sound_gain(kRankStepSound, global[v::sys_sfx_volume], 0);
    audio_sound_pitch(kRankStepSound, 1 + self[v::rank_draw] / 4);
  } else {
    audio_play_sound(kFinalRankSound, 0, false);
    audio_sound_gain(kFinalRankSound, global[v::sys_sfx_volume], 0);
  }
}

inline void DrawMedal(Instance& self) {
  self[v::rank_icon_scale] = lerp(self[v::rank_icon_scale], 1, 0.25);
  self[v::rank_letter_alpha] = lerp(self[v::rank_letter_alpha], 0, 0.035);
  const Value scale = self[v::rank_scale] * self[v::rank_icon_scale];
  draw_sprite_ext(self[v::rank_sprite], self[v::rank_draw], self[v::rank_x], self[v::rank_y], scale, scale, 0, c_white, 1);
  FlashOverlay(self[v::rank_sprite], self[v::rank_draw], self[v::rank_x], self[v::rank_y], scale,
               self[v::rank_letter_alpha]);
}

// Each heart moves from its resting point to the medal by its flight.
inline void HeartPositions(Instance& self) {
  for (int i = 0; i < 3; ++i) {
    const Value restX = self[v::heart_x] + (i - 1) * self[v::heart_padding];
    const Value restY = self[v::heart_y] + 20 * self[v::heart_alpha][i];
    self[v::heart_px][i] = lerp(restX, self[v::rank_x], self[v::heart_ace_lerp][i]);
    self[v::heart_py][i] = lerp(restY, self[v::rank_y], self[v::heart_ace_lerp][i]);
  }
}

inline void HeartClocks(Instance& self) {
  if (self[v::heart_timer] <= 120) self[v::heart_timer] += 1.5;
  const bool fadeIn[] = {self[v::heart_timer] > 0, self[v::heart_timer] > 30, self[v::heart_timer] >= 90};
  for (int i = 0; i < 3; ++i) {
    if (fadeIn[i]) self[v::heart_alpha][i] = lerp(self[v::heart_alpha][i], 1, 0.15);
  }
  const bool clean = global[v::score_aced] == 1 && self[v::heart_timer] >= 120;
  if (global[v::final_rank] == 0 && clean) {
    self[v::show_ace_rank] = 1;
    if (self[v::heart_ace_timer] <= 500) self[v::heart_ace_timer] += 1;
  }
  // Not tied to the rank: with the ace module the clock's start already
  // moves the hidden left heart.
  const bool flying[] = {self[v::heart_ace_timer] > 0, self[v::heart_ace_timer] > 60, self[v::heart_ace_timer] > 120};
  for (int i = 0; i < 3; ++i) {
    if (flying[i]) self[v::heart_ace_lerp][i] = lerp(self[v::heart_ace_lerp][i], 1, 0.05);
  }
}

inline void CleanRunIcon(Instance& self) {
  if (!(global[v::final_rank] != 0 && global[v::score_aced] == 1 && self[v::heart_timer] >= 120)) return;
  self[v::clean_icon_scale] = lerp(self[v::clean_icon_scale], 1, 0.1);
  for (int i = 0; i < 3; ++i) self[v::heart_ace_lock][i] = 1;
  const Value scale = self[v::clean_scale] * self[v::clean_icon_scale];
  draw_sprite_ext(kAceMedal, kCleanRunFrame, self[v::heart_px][1], self[v::heart_py][1], scale, scale, 0, c_white, 1);
  FlashOverlay(kAceMedal, kCleanRunFrame, self[v::heart_px][1], self[v::heart_py][1], scale, self[v::rank_letter_alpha]);
}

inline void Hearts(Instance& self) {
  HeartClocks(self);
  CleanRunIcon(self);
  for (int i = 0; i < 3; ++i) {
    if (self[v::heart_ace_lerp][i] > 0.8 && self[v::heart_ace_lock][i] == 0) {
      self[v::heart_ace_lock][i] = 1;
      Pulse(self, 0.1, 1);
    }
    self[v::heart_size_add][i] = path_get(0, self[v::heart_ace_lerp][i]) / 80;
    if (self[v::heart_ace_lock][i] == 0) {
      const Value scale = self[v::heart_scale] + self[v::heart_size_add][i];
      draw_sprite_ext(kHeartSprite, self[v::heart_frame][i], self[v::heart_px][i], self[v::heart_py][i], scale, scale,
                      (1 - self[v::heart_alpha][i]) * 10, c_white, self[v::heart_alpha][i]);
    }
  }
  if (self[v::ace_sound_lock] == 0 && self[v::rank_sprite] == kAceMedal) {
    self[v::ace_sound_lock] = 1;
    audio_play_sound(kFinalRankSound, 0, false);
    audio_sound_gain(kFinalRankSound, global[v::sys_sfx_volume], 0);
    audio_sound_pitch(kFinalRankSound, 1.05);
  }
}

}  // namespace game::results

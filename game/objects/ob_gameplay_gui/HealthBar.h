// The jet's health bar below the display's anchor and the four rocket pips
// above it, on the main surface. The bar blinks with the highlight shader at
// low health and after a hit, and shows pending delayed damage with its own.
#pragma once

#include "game/lang/Game.h"

namespace game::hud {

constexpr int kHighlightShader = 3, kDelayedDamageShader = 5;

inline Value AnchorX(Instance& self) { return self[v::view_c_x] + self[v::hud_lerp_x]; }
inline Value AnchorY(Instance& self) { return self[v::view_c_y] + self[v::hud_lerp_y] + self[v::vertical_shift]; }

inline void HealthFrame(Instance& self) {
  if (self[v::acehealth]) {
    self[v::hp_ind] += 0.43;
  } else if (ob_player[v::hp] <= 0) {
    self[v::hp_ind] = 0;
  } else {
    self[v::hp_ind] = max(floor(ob_player[v::hp] / 5), 1);  // any health left shows
  }
}

inline void HealthBar(Instance& self) {
  const Value x = AnchorX(self), y = AnchorY(self) + 190;
  DrawSpriteExtDirect(self[v::spr_hud_healthbar_glitch], self[v::hpbar_glitch], x, y, 1, 1, 0, 16777215, 1);
  HealthFrame(self);
  if (!(self[v::hpbar_minimize_timer] > 0 && self[v::hpbar_glitch] >= 6)) return;
  const Value hp = ob_player[v::hp];
  if (hp < 11 && self[v::player_hp_merge] == 1 && hp < global[v::player_hp_max]) shader_set(kHighlightShader);
  if (self[v::player_hpbar_itime] > 0) shader_set(kHighlightShader);
  const bool delayedDamage = ob_player[v::delay_damage_timer] > 0 && ob_player[v::delay_damage] > 0;
  if (delayedDamage) shader_set(kDelayedDamageShader);
  DrawSpriteExtDirect(self[v::spr_hpbar], self[v::hp_ind], x, y, 1, 1, 0, 16777215, 1);
  // A highlight stays on for the rocket pips; the delayed-damage look is
  // the bar's alone.
  if (delayedDamage) shader_reset();
}

inline bool AnyRocketReloading() {
  for (int slot = 0; slot < 4; ++slot) {
    if (ob_player[v::rocket_reload_timer][slot] > 0) return true;
  }
  return false;
}

inline void RocketCounter(Instance& self) {
  self[v::player_rockets_x] = AnchorX(self) - 17;
  self[v::player_rockets_y] = self[v::view_c_y] + self[v::hud_lerp_y] + 152;
  if (AnyRocketReloading()) {
    for (self[v::i] = 0; self[v::i] < 4; self[v::i] += 1) {
      const Value slot = self[v::i];
      const Value x = self[v::player_rockets_x] + slot * self[v::spr_rockets_step];
      const Value y = self[v::player_rockets_y] + self[v::vertical_shift];
      const Value frame =
          floor(ob_player[v::rocket_reload_timer][slot] / ob_player[v::rocket_reload_timer_default] *
                self[v::spr_rockets_frames]);
      DrawSpriteExtDirect(self[v::spr_player_rockets], frame, x, y, 1, 1, 0, 16777215, 1);
      if (self[v::no_rocket_blink] > 0) {
        DrawSpriteExtDirect(self[v::spr_player_rockets], 0, x, y, 1, 1, 0, 255, 1);
        DrawSpriteExtDirect(self[v::spr_player_rockets], self[v::spr_rockets_frames] - 1, x, y, 1, 1, 0, 0, 1);
      }
    }
  }
  shader_reset();
}

inline void HealthBarAndRockets(Instance& self) {
  if (self[v::player_hp_glitchstage] != 1) return;
  HealthBar(self);
  RocketCounter(self);
}

}  // namespace game::hud

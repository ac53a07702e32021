// The boss health bar at the top centre of the main surface: it glitches in
// while a living boss is shown, shows the current health over the trailing
// health, and glitches out when the boss dies; the twin jets get a bar each.
#pragma once

#include "game/lang/Game.h"

namespace game::hud {

constexpr int kTwinJets = 131;

// May the boss bar (and the boss name) show at all?
inline void BossBarPermission(Instance& self) {
  self[v::draw_boss_hp] = 1;
  if (instance_exists(ob_blackknight) && global[v::hack_module]) self[v::draw_boss_hp] = 0;
  if (instance_exists(ob_inmission_dialogue)) self[v::draw_boss_hp] = 0;
}

// A fill of `health` out of `full` over `width` pixels; a boss without a
// positive full health shows an empty bar rather than a division by zero.
inline void BossFill(const Value& sprite, int frame, double left, const Value& health, const Value& full, double width,
                     const Value& x, const Value& y) {
  if (!(health > 10) || !(full > 0)) return;
  draw_sprite_part_ext(sprite, frame, left, 0, health / full * width, 16, x, y, 1, 1, 16777215, 1);
}

inline void TwinBar(Instance& self, double offset, Slot hp, Slot hpPrev, Slot hpMax) {
  DrawSpriteExtDirect(440, 2, self[v::dx] + offset, 51, 1, 1, 0, 16777215, 1);
  const Value x = self[v::dx] - 6 + 115 + offset;
  BossFill(440, 1, 115, global[hpPrev], global[hpMax], 230, x, 43);
  BossFill(440, 0, 115, global[hp], global[hpMax], 230, x, 43);
}

inline void FullBossBar(Instance& self, bool twins) {
  draw_set_alpha(1);
  draw_set_colour(16777215);
  draw_set_halign(0);
  draw_set_valign(0);
  draw_set_font_highres(global[v::font_text]);
  if (twins) {
    TwinBar(self, -120, v::boss_hp, v::boss_hp_prev, v::boss_hp_max);
    TwinBar(self, 120, v::boss_hp2, v::boss_hp_prev2, v::boss_hp_max2);
    return;
  }
  const bool big = bool(global[v::gui_720p]);
  const double sprite = big ? 438 : 437, width = big ? 570 : 455;
  const Value fx = self[v::dx] - (big ? 9 : 6), fy = big ? 40 : 43;
  DrawSpriteExtDirect(sprite, 2, self[v::dx], 51, 1, 1, 0, 16777215, 1);
  BossFill(sprite, 1, 0, global[v::boss_hp_prev], global[v::boss_hp_max], width, fx, fy);
  BossFill(sprite, 0, 0, global[v::boss_hp], global[v::boss_hp_max], width, fx, fy);
}

inline void BossHealthBar(Instance& self) {
  BossBarPermission(self);
  if (!instance_exists(ob_boss_parent) || !self[v::draw_boss_hp] || global[v::current_mode_played] == 2) return;
  // The published boss may already be gone while another boss part lives:
  // then there is no bar to show.
  const Value boss = global[v::boss_id];
  if (!instance_exists(boss)) return;
  const bool showing = global[v::show_gameplay_interface] && !Of(boss)[v::dead] && self[v::stagger_boss_healthbar] == 0;
  self[v::boss_glitch_index] = clamp(self[v::boss_glitch_index] + (showing ? 0.5 : -0.5), 0, 3.99);
  self[v::dx] = self[v::view_c_x] - 229;
  const bool twins = Of(boss)[v::object_index] == kTwinJets;
  if (self[v::boss_glitch_index] >= 3.98) {
    FullBossBar(self, twins);
  } else if (self[v::boss_glitch_index] > 0) {
    if (twins) {
      DrawSpriteDirect(441, self[v::boss_glitch_index], self[v::dx] - 5 - 120, 32);
      DrawSpriteDirect(441, self[v::boss_glitch_index], self[v::dx] - 5 + 120, 32);
    } else {
      DrawSpriteDirect(439, self[v::boss_glitch_index], self[v::dx] - 5, 32);
    }
  }
}

}  // namespace game::hud

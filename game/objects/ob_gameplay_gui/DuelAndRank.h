// The rival duel's two kill counters (shaking and flashing white on a new
// kill), the switches of the rank badge and the multiplier meters, and the
// live rank badge filling up towards the next rank.
#pragma once

#include "game/lang/Game.h"
#include "game/scripts/MissionState.h"

namespace game::hud {

// Two digits at least; the test reads the live count, the text the shown one.
inline Value KillsText(const Value& live, const Value& shown) { return live < 10 ? "0" + string(shown) : shown; }

inline Value DuelY(Instance& self) { return 30 * self[v::fac_h] * self[v::versus_h_f]; }
inline Value DuelOffset(Instance& self) { return 44 * self[v::fac_w] * self[v::versus_w_f]; }

// The player's count is left-aligned left of the middle, the rival's
// right-aligned right of it and a little lower.
inline void DrawPlayerCount(Instance& self) {
  draw_set_halign(0);
  draw_text(global[v::window_width] / 2 - DuelOffset(self), DuelY(self) + self[v::duel_p_shakerange],
            string_hash_to_newline(self[v::player_kills_string]));
}
inline void DrawRivalCount(Instance& self) {
  draw_set_halign(2);
  draw_text(global[v::window_width] / 2 + DuelOffset(self), DuelY(self) + self[v::duel_r_shakerange] + 20,
            string_hash_to_newline(self[v::rival_kills_string]));
}

inline void RivalDuelCounters(Instance& self) {
  if (!global[v::won] && ob_player[v::dead] == 0) {
    self[v::fake_player_kills] = global[v::duel_player_kills];
    self[v::fake_enemy_kills] = global[v::duel_rival_kills];
  }
  self[v::player_kills_string] = KillsText(global[v::duel_player_kills], self[v::fake_player_kills]);
  self[v::rival_kills_string] = KillsText(global[v::duel_rival_kills], self[v::fake_enemy_kills]);
  self[v::duel_player_shake] = lerp(self[v::duel_player_shake], 0, 0.1);
  self[v::duel_rival_shake] = lerp(self[v::duel_rival_shake], 0, 0.1);
  if (self[v::duel_player_alpha] > 0) self[v::duel_player_alpha] -= 0.05;
  if (self[v::duel_rival_alpha] > 0) self[v::duel_rival_alpha] -= 0.05;
  self[v::duel_p_shakerange] = random_range(-2 * self[v::duel_player_shake], 2 * self[v::duel_player_shake]);
  self[v::duel_r_shakerange] = random_range(-2 * self[v::duel_rival_shake], 2 * self[v::duel_rival_shake]);
  draw_set_font_highres(self[v::versus_font]);
  DrawPlayerCount(self);
  DrawSpriteDirect(497, 1, global[v::window_width] / 2, 30 * self[v::fac_h] + 37);
  draw_set_font_highres(self[v::versus_font_red]);
  DrawRivalCount(self);
  draw_set_halign(0);
  draw_set_font_highres(global[v::font_text]);
  // The flash: a white additive copy of each count at its highlight alpha.
  draw_set_font_highres(self[v::versus_font_white]);
  draw_set_blend_mode(1);
  draw_set_colour(16777215);
  draw_set_alpha(self[v::duel_player_alpha]);
  DrawPlayerCount(self);
  draw_set_alpha(self[v::duel_rival_alpha]);
  DrawRivalCount(self);
  draw_set_halign(0);
  draw_set_alpha(1);
  draw_set_font_highres(global[v::font_text]);
  draw_set_blend_mode(0);
}

inline bool RankShownBySetting() {
  if (global[v::sys_rank_display] == 2) return true;
  return global[v::sys_rank_display] == 1 && CurrentMissionCompletion() >= 2;
}

inline void RankAndMultiplierSwitches(Instance& self) {
  self[v::show_rank] = 0;
  self[v::show_multipliers] = 0;
  if (global[v::objective] != "infinite" && RankShownBySetting()) {
    self[v::show_rank] = 1;
    if (global[v::score_type] == 0) self[v::show_multipliers] = 1;
  }
  if (global[v::current_mode_played] == 2 || global[v::objective] == "scoreattack") self[v::show_multipliers] = 1;
}

inline void RankFillPart(Instance& self, const Value& icon, const Value& height, const Value& alpha) {
  const Value scale = self[v::rb_scale];
  draw_sprite_part_ext(icon, 0, 0, self[v::rank_vishght], 500, height,
                       self[v::rankbar_x] + self[v::rank_x_shift] - self[v::r_orgn_x] * scale,
                       self[v::rankbar_y] + self[v::rank_y_shift] + self[v::rank_vishght] * scale -
                           self[v::r_orgn_y] * scale,
                       scale, scale, 16777215, alpha);
}

inline void RankBadge(Instance& self) {
  const Value rank = self[v::rank_current], scale = self[v::rb_scale];
  const Value x = self[v::rankbar_x] + self[v::rank_x_shift], y = self[v::rankbar_y] + self[v::rank_y_shift];
  const Value icon = self[v::rank_icon][rank];
  DrawSpriteExtDirect(self[v::rank_flame], self[v::rank_flame_image], x, y, scale, scale, 0, self[v::rank_color], 1);
  DrawSpriteExtDirect(icon, 1, x, y, scale, scale, 0, self[v::rank_color], 1);
  self[v::rank_vishght] = lerp(self[v::rank_bar_end][rank], self[v::rank_bar_start][rank], self[v::rank_progress]);
  RankFillPart(self, icon, 500, 1);
  draw_set_blend_mode(1);
  RankFillPart(self, icon, self[v::rank_b_size], random_range(0.5, 1));
  RankFillPart(self, icon, 500, self[v::rank_addflash] * random_range(0.5, 1));
  draw_set_blend_mode(0);
}

inline void RankAndPanelSwitches(Instance& self) {
  sc_draw_imu();
  draw_set_alpha(1);
  if (global[v::objective] == "infinite") infinite_screen_control();
  RankAndMultiplierSwitches(self);
  if (self[v::show_rank] == 1) RankBadge(self);
}

}  // namespace game::hud

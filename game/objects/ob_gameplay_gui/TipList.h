// The control-tip rows of the display's GUI layer: six parallel lists, one
// entry per tip, row 0 the oldest at the top. Rows slide in, play their
// completion (tick, two sounds, a sweeping overlay and two flares) and slide
// out once withdrawn and done; only this code deletes rows.
#pragma once

#include "game/lang/Game.h"

namespace game::hud {

constexpr double kTipStep = 0.025;
constexpr int kTipDoneSound = 163, kTipSweepSound = 141;

inline Value TipEntry(Instance& self, Slot list, const Value& row) { return ds_list_find_value(self[list], row); }

inline void SetTipEntry(Instance& self, Slot list, const Value& row, const Value& value) {
  ds_list_set(self[list], row, value);
}

// The sound plays on the one frame whose step carries the time across
// `threshold`.
inline void TipCue(const Value& t, double threshold, int sound, double gain) {
  if (t < threshold && t + kTipStep >= threshold) {
    audio_play_sound(sound, 1, false);
    audio_sound_gain(sound, global[v::sys_sfx_volume] * gain, 0);
  }
}

inline void SlideTip(Instance& self, const Value& row) {
  const Value x = TipEntry(self, v::tip_x, row);
  const bool leaving = bool(TipEntry(self, v::tip_remove, row)) && TipEntry(self, v::tip_complete_t, row) >= 3;
  // Lower rows slide in more slowly.
  SetTipEntry(self, v::tip_x, row, leaving ? lerp(x, 0, 0.075) : lerp(x, 1, 0.125 / (row + 1)));
}

inline void LayOutTip(Instance& self, const Value& row) {
  self[v::bar_x] = -418 * (1 - TipEntry(self, v::tip_x, row)) * self[v::txt_xscale];
  self[v::bar_y] = self[v::fac_h] * 96 + self[v::yspacing] * row;
  self[v::check_off] = self[v::off] * self[v::txt_xscale];
  self[v::button1] = 1277;
  self[v::button2] = 1277;
  self[v::button_ind1] = 0;
  self[v::button_ind2] = 0;
  self[v::button_off1] = self[v::off] * self[v::txt_xscale];
  self[v::button_off2] = 0;
  self[v::text_off] = 0;
  self[v::text_tip_str] = get_tip_text(TipEntry(self, v::tip_text, row));
  draw_set_font_highres(self[v::font_button]);
  get_tip_button(TipEntry(self, v::tip_goal, row));
  draw_set_font_highres(global[v::font_header]);
  self[v::bar_w] = self[v::check_off] + self[v::button_off1] + self[v::button_off2] + self[v::text_off] +
                   string_width(self[v::text_tip_str]) * global[v::dial_txt_size] * self[v::_chinese_font_size];
}

inline void DrawTipRow(Instance& self, const Value& row) {
  const double white = 16777215;
  self[v::checkbox] = TipEntry(self, v::tip_complete_t, row) >= 1 ? 1 : 0;
  const Value barX = self[v::bar_x], barY = self[v::bar_y];
  DrawSpriteExtDirect(self[v::tip_bar], 0, barX + self[v::bar_w], barY, 1, 1, 0, white, 0.75);
  DrawSpriteExtDirect(self[v::tip_checkbox], self[v::checkbox], barX + self[v::check_off], barY,
                      self[v::tip_checkbox_size], self[v::tip_checkbox_size], 0, white, 1);
  draw_set_font_highres(self[v::font_button]);
  const Value firstX = barX + self[v::check_off] + self[v::button_off1];
  draw_tip_button(self[v::button1], self[v::button_ind1], firstX, barY);
  draw_tip_button(self[v::button2], self[v::button_ind2], firstX + self[v::button_off2], barY);
  draw_set_font_highres(global[v::font_header]);
  draw_text_highres_transformed(firstX + self[v::button_off2] + self[v::text_off], barY, self[v::text_tip_str],
                                self[v::_chinese_font_size], self[v::_chinese_font_size], 0);
}

inline void DrawTipFlare(Instance& self, double reach, double colour) {
  const Value x = self[v::comp_x] + self[v::tip_bar_off] - (0.95 - self[v::flare_size_mod]) * self[v::fac_h] * reach;
  DrawSpriteExtDirect(self[v::tip_flare], 0, x, self[v::bar_y], 1, 1, 0, colour, 1 - self[v::flare_alpha]);
}

inline void CompleteTip(Instance& self, const Value& row) {
  self[v::_t_spd] = kTipStep;
  self[v::_t] = TipEntry(self, v::tip_complete_t, row);
  const Value t = self[v::_t];
  self[v::comp_x] = self[v::bar_x] + self[v::bar_w] -
                    (self[v::bar_w] * 4 + 48) * smoothstep(0, 1, clamp(t - 0.8, 0, 1));
  TipCue(t, 0.05, kTipDoneSound, 1);
  TipCue(t, 0.3, kTipSweepSound, 0.5);
  if (t > 0.3) DrawSpriteExtDirect(self[v::tip_bar], 1, self[v::comp_x], self[v::bar_y], 1, 1, 0, 16777215, 1);
  self[v::flare_color] = 16711680;
  self[v::_tt] = clamp(1 - t * 1, 0, 1);
  self[v::flare_alpha] = power(self[v::_tt], 1.5);
  self[v::flare_size_mod] = power(self[v::_tt], 0.25);
  draw_set_blend_mode(1);
  DrawTipFlare(self, 1000 * 0.8, 16777215);
  DrawTipFlare(self, 1000, self[v::flare_color].Real());
  draw_set_blend_mode(0);
  SetTipEntry(self, v::tip_complete_t, row, t + self[v::_t_spd]);
}

inline void DeleteTip(Instance& self, const Value& row) {
  for (Slot list : {v::tip_x, v::tip_text, v::tip_goal, v::tip_goal_progress, v::tip_complete_t, v::tip_remove}) {
    ds_list_delete(self[list], row);
  }
}

inline void DrawTipList(Instance& self) {
  draw_set_alpha(1);
  draw_set_colour(16777215);
  draw_set_halign(0);
  draw_set_valign(1);
  // Newest row first: deleting a row leaves the rows still to come in place.
  // The row counter is the instance's `i`, which progress_tip reads.
  for (self[v::i] = ds_list_size(self[v::tip_x]) - 1; self[v::i] >= 0; self[v::i] -= 1) {
    const Value row = self[v::i];
    SlideTip(self, row);
    LayOutTip(self, row);
    DrawTipRow(self, row);
    if (TipEntry(self, v::tip_goal_progress, row) >= 1) CompleteTip(self, row);
    progress_tip(row);
    if (TipEntry(self, v::tip_remove, row) && TipEntry(self, v::tip_x, row) < 0.1) DeleteTip(self, row);
  }
  draw_set_valign(0);
  draw_set_font_highres(global[v::font_text]);
}

}  // namespace game::hud

// The results screen's statistics panel: one slanted row per filling phase,
// which slides in, flashes white, counts its figure up while its phase runs
// and carries a coloured tab that stretches out with the tip text when the
// tips panel opens.
#pragma once

#include "game/objects/ob_victoryscreen/ResultsBar.h"

namespace game::results {

inline void CountUp(Instance& self) {
  const Value phase = self[v::bar_phase];
  const auto countTime = [&](int row) {
    self[v::right_bar_time] = lerp(self[v::right_bar_time], global[v::score_time_frames], self[v::rankbar_lerp_power]);
    self[v::right_bar_stat][row] = sc_value_to_timer(self[v::right_bar_time]);
  };
  if (self[v::draw_time_only]) {
    if (phase == 1) countTime(1);
    return;
  }
  for (int row = 1; row <= 6; ++row) {
    if (phase == row) {
      self[v::right_bar_stat][row] =
          lerp(self[v::right_bar_stat][row], self[RowTarget(row)], self[v::rankbar_lerp_power]);
    }
  }
  if (phase == 7) countTime(7);
}

// The tip text with its two side shadows and its drop shadow.
inline void DrawTipText(Instance& self, const Value& x, const Value& y, const Value& text) {
  const Value scale = self[v::vic_text_scale];
  const Value offset = global[v::gui_720p] ? 2 : 1;
  self[v::tip_x_off] = offset;
  self[v::tip_y_off] = offset;
  draw_set_colour(0);
  draw_set_alpha(0.2);
  draw_text_highres_transformed(x - self[v::tip_x_off], y, text, scale, scale, 0);
  draw_text_highres_transformed(x + self[v::tip_x_off], y, text, scale, scale, 0);
  draw_set_alpha(0.5);
  draw_text_highres_transformed(x, y + self[v::tip_y_off], text, scale, scale, 0);
  draw_set_colour(c_white);
  draw_set_alpha(1);
  draw_text_highres_transformed(x, y, text, scale, scale, 0);
}

inline void DrawPanelRow(Instance& self, int row) {
  const Value s = self[v::right_bar_shifts][row];
  const Value top = self[v::info_box_start_y] + self[v::text_box_shift] * (row - 1);
  const Value bottom = top + self[v::text_box_height];
  const Value textY = top - 5 * s;
  const Value scale = self[v::vic_text_scale];
  const Value left = self[v::bar_start_x], right = self[v::info_box_left_x];
  draw_rectangle_angled(left, top, right, bottom, c_white, 0.1 * (1 - s));
  draw_set_alpha(1 - s);
  const Value caption = lang[v::vicscreen_stats][self[v::draw_time_only] ? 7 : row];
  draw_text_highres_transformed(left + 5 * self[v::h_ratio], textY, caption, scale, scale, 0);
  draw_set_halign(2);
  draw_set_colour(self[v::right_bar_color][row]);
  draw_text_highres_transformed(right - 5 * self[v::h_ratio], textY, round_ignore_string(self[v::right_bar_stat][row]),
                                scale, scale, 0);
  draw_set_alpha(1);
  draw_set_colour(c_white);
  draw_set_halign(0);
  if (row < self[v::max_stat] - self[v::stat_shift]) {
    self[v::tip_end_x] = lerp(right + self[v::text_box_height] + 2, self[v::bar_end_x], self[v::tip_prog]);
    draw_rectangle_angled(right + self[v::text_box_height], top, self[v::tip_end_x], bottom,
                          self[v::right_bar_color][row], 1 * (1 - s));
    if (self[v::tip_prog] > 0.98) {
      DrawTipText(self, right + self[v::text_box_height] + 5 * self[v::h_ratio], textY, self[v::right_bar_tip][row]);
    }
  }
  // The arrival flash: a white plate over the row in its first three frames.
  if (s > 0.7 && s < 0.99) draw_rectangle_angled(left, top, right, bottom, c_white, 1);
}

inline void StatisticsPanel(Instance& self) {
  if (!(self[v::bar_len] > 1)) return;
  draw_set_alpha(1);
  const Value phase = self[v::bar_phase];
  if (phase > 0) self[v::right_bar_shifts][phase] = lerp(self[v::right_bar_shifts][phase], 0, 0.1);
  CountUp(self);
  self[v::text_bonus_height] = string_height("SAMPLE") * global[v::dial_txt_size] * self[v::vic_text_scale];
  self[v::text_box_height] = self[v::text_bonus_height] * 1;
  self[v::text_box_shift] = self[v::text_bonus_height] * 1.4;
  const bool timeOnly = bool(self[v::draw_time_only]);
  self[v::max_stat] = timeOnly ? 2 : 8;
  self[v::stat_shift] = timeOnly ? 0 : 1;
  for (int row = 1; row < self[v::max_stat]; ++row) DrawPanelRow(self, row);
}

}  // namespace game::results

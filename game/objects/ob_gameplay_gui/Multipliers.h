// The combo and roll multiplier meters under the rank badge on the GUI
// layer: a caption with a drop copy, a slanted bar filled by the fraction of
// the multiplier, over a soft panel that eases to fit the meters shown.
#pragma once

#include "game/lang/Game.h"

namespace game::hud {

// The value text cut (not rounded) to one decimal, and the bar's fill; at
// the top multiplier of 3 the text is "3" and the bar full.
inline void MultiplierTexts(Instance& self, const Value& shown, Slot percent, Slot text, Slot suffix) {
  self[percent] = frac(shown);
  self[text] = string_format_auto(floor(shown * 10) / 10);
  if (shown == 3) {
    self[text] = "3";
    self[percent] = 1;
  }
  self[suffix] = " " + self[text] + "x";
}

inline void MultiplierMeter(Instance& self, const Value& caption, Slot suffix, Slot percent, Slot fillColour) {
  const Value text = caption + self[suffix];
  draw_set_colour(self[v::mult_bg_col]);
  draw_text_highres_transformed(self[v::_x], self[v::_y] + self[v::_txt_off], text, self[v::_size], self[v::_size], 0);
  draw_set_colour(16777215);
  draw_text_highres_transformed(self[v::_x], self[v::_y], text, self[v::_size], self[v::_size], 0);
  const Value left = self[v::_x] - self[v::_bar_w], y = self[v::_y] + self[v::_bar_off];
  draw_slant(left, y, self[v::_x] + self[v::_bar_w], y, self[v::_bar_add], 45, 16777215, 1, 1);
  draw_slant(left, y, left + self[v::_bar_w] * 2 * self[percent], y, self[v::_bar_add], 45, self[fillColour], 1, 1);
}

inline void MultiplierPanel(Instance& self) {
  self[v::overlay_col] = make_colour_rgb(30, 10, 50);
  self[v::overlay_alpha] = 0.1 * self[v::bar_bg_alpha];
  const Value left = self[v::_x] - self[v::_bar_w] * self[v::bar_bg_w];
  const Value right = self[v::_x] + self[v::_bar_w] * self[v::bar_bg_w];
  const Value top = self[v::_y] - self[v::_txt_off], height = global[v::gui_height] * 0.075 * self[v::bar_bg_size];
  draw_primitive_begin(5);
  draw_vertex_colour(left, top, self[v::overlay_col], 0);
  draw_vertex_colour(right, top, self[v::overlay_col], 0);
  draw_vertex_colour(left, top + height / 2, self[v::overlay_col], self[v::overlay_alpha]);
  draw_vertex_colour(right, top + height / 2, self[v::overlay_col], self[v::overlay_alpha]);
  draw_vertex_colour(left, top + height, self[v::overlay_col], 0);
  draw_vertex_colour(right, top + height, self[v::overlay_col], 0);
  draw_primitive_end();
}

inline void MultiplierMeters(Instance& self) {
  draw_set_font_highres(global[v::font_header]);
  draw_set_halign(1);
  self[v::_size] = (global[v::gui_720p] ? 0.5 : 0.75) * self[v::_chinese_font_size];
  self[v::_x] = floor(self[v::rankbar_x] + self[v::rank_x_shift]);
  self[v::_y] = floor(self[v::rankbar_y] + self[v::rank_y_shift] + global[v::window_height] * 0.075);
  self[v::_txt_h] = string_height(lang[v::multiplier_meter_combo]) * global[v::dial_txt_size] * self[v::_size];
  self[v::_txt_off] = self[v::_txt_h] * 0.08;
  self[v::_bar_off] = self[v::_txt_h] * 1.1;
  self[v::_bar_add] = self[v::_txt_h] * 0.2;
  self[v::_bar_w] = global[v::window_width] * 0.04;
  MultiplierTexts(self, global[v::score_mult], v::combo_percent, v::combo_str, v::combo_mult);
  MultiplierTexts(self, global[v::score_roll_mult] + 1, v::counter_percent, v::counter_str, v::counter_mult);
  self[v::mult_bg_h] = 0;
  self[v::_draw_mult] = 0;
  self[v::_draw_roll_mult] = 0;
  if (global[v::score_mult] > 1.001) {
    self[v::_draw_mult] = 1;
    self[v::mult_bg_h] = 1;
  }
  if (global[v::score_roll_mult] > 0.001) {
    self[v::_draw_roll_mult] = 1;
    self[v::mult_bg_h] = 2;
  }
  const bool shown = self[v::_draw_mult] || self[v::_draw_roll_mult];
  self[v::bar_bg_alpha] = lerp(self[v::bar_bg_alpha], shown ? 1 : 0, 0.2);
  self[v::bar_bg_size] = lerp(self[v::bar_bg_size], self[v::mult_bg_h], 0.25);
  self[v::bar_bg_w] = 1.25;
  if (global[v::sys_language] == 5) self[v::bar_bg_w] = 1.5;
  if (global[v::sys_language] == 2) self[v::bar_bg_w] = 1.6;
  if (global[v::sys_language] == 3) self[v::bar_bg_w] = 1.5;
  if (self[v::bar_bg_size] > 0.01 && self[v::bar_bg_alpha] > 0.01) MultiplierPanel(self);
  if (self[v::_draw_mult]) MultiplierMeter(self, lang[v::multiplier_meter_combo], v::combo_mult, v::combo_percent, v::mult_bar_col);
  if (self[v::_draw_roll_mult]) {
    self[v::_y] += round(global[v::window_height] * 0.065);
    MultiplierMeter(self, lang[v::multiplier_meter_counter], v::counter_mult, v::counter_percent, v::mult_bar_col2);
  }
  draw_set_halign(0);
}

}  // namespace game::hud

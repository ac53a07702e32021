// The results screen's bottom row: the continue prompt with its
// hold-to-continue bar, the tips prompt, and the mission caption.
#pragma once

#include "game/lang/Game.h"

namespace game::results {

inline constexpr int kSpaceKey = 32;

enum class Placement { Centred, Starting };

struct ButtonPrompt {
  const char* key;   // the keyboard form's key label
  Value button;      // the pad form's button
  Value text;
  Placement placement;
  double labelOffset;
};

inline void KeyboardPrompt(Instance& self, const ButtonPrompt& prompt) {
  self[v::kb_off_y] = global[v::gui_720p] ? -1 : -0.5;
  self[v::kb_str] = prompt.key;
  self[v::kb_str_scale] = 1;
  self[v::kb_icon_scale] = 1.25;
  self[v::kb_x] = round(self[v::_x]);
  self[v::kb_y] = round(self[v::_y]);
  self[v::kb_w] = string_width(self[v::kb_str]) * global[v::dial_txt_size] * self[v::kb_icon_scale];
  self[v::kb_h] = string_height(self[v::kb_str]) * global[v::dial_txt_size] * self[v::kb_icon_scale] * 0.8;
  Value left = self[v::kb_x];
  if (prompt.placement == Placement::Centred) {
    self[v::kb_str2] = "  " + prompt.text;
    self[v::kb_w_total] = self[v::kb_w] + string_width(self[v::kb_str2]) * global[v::dial_txt_size];
    left = self[v::kb_x] - self[v::kb_w_total] / 2;
  }
  const Value labelX = left + self[v::kb_w] * ((1 - self[v::kb_str_scale]) + (self[v::kb_icon_scale] - 1)) / 2 -
                       prompt.labelOffset * self[v::kb_str_scale];
  draw_keyboard_button(left, self[v::kb_y] + self[v::kb_off_y], self[v::kb_w], self[v::kb_h], self[v::kb_str], labelX,
                       self[v::kb_y], self[v::kb_str_scale]);
  draw_text_highres(left + self[v::kb_w], self[v::kb_y], "  " + prompt.text);
}

// A pad button: a black disc with a white rim under the button's glyph.
inline void PadPrompt(Instance& self, const ButtonPrompt& prompt) {
  self[v::gpstr1] = string(sc_string_pad(prompt.button));
  self[v::gpstr2] = string(" " + prompt.text);
  self[v::gptext_w] = string_width(self[v::gpstr2]) * global[v::dial_txt_size];
  draw_set_font(global[v::cfont_gamepad]);
  self[v::gpicon_w] = string_width(self[v::gpstr1]) * self[v::bp_icon_size];
  if (prompt.placement == Placement::Starting) self[v::_x] += self[v::gptext_w] / 2 + self[v::gpicon_w] / 2;
  const Value left = self[v::_x] - (self[v::gptext_w] + self[v::gpicon_w]) / 2;
  const Value discX = left + self[v::gpicon_w] / 2 + self[v::bp_cxoff];
  const Value discY = self[v::_y] + self[v::bp_cyoff];
  draw_circle_custom(discX, discY, 11 * self[v::bp_icon_size], false);
  draw_set_colour(self[v::black_col]);
  draw_circle_custom(discX, discY, 9 * self[v::bp_icon_size], false);
  draw_set_colour(c_white);
  draw_text_transformed(left, self[v::_y], self[v::gpstr1], self[v::bp_icon_size], self[v::bp_icon_size], 0);
  draw_set_font_highres(global[v::font_text]);
  draw_text_highres(left + self[v::gpicon_w], self[v::_y], self[v::gpstr2]);
}

inline void DrawButtonPrompt(Instance& self, const ButtonPrompt& prompt) {
  if (global[v::controller] == "keyboard") {
    KeyboardPrompt(self, prompt);
  } else {
    PadPrompt(self, prompt);
  }
}

// The tips prompt stands in the bottom row with the 720p layout, else just
// under the statistics panel.
inline Value TipsPromptY(Instance& self) {
  if (global[v::gui_720p]) return self[v::continue_button_y] - self[v::gptext_h] / 2;
  return self[v::info_box_start_y] + self[v::text_box_shift] * self[v::max_stat] +
         self[v::right_bar_shifts][self[v::max_stat]];
}

inline void DrawHoldBar(Instance& self, const Value& halfWidth) {
  const Value x = self[v::continue_button_x], y = self[v::continue_button_y], size = self[v::cont_size];
  draw_rectangle(x - halfWidth * size - 1, y + 6 * size + self[v::add_cont_y], x + halfWidth * size,
                 y + 16 * size + self[v::add_cont_y], false);
}

// Holding the confirm input (space or the pad's select button, whichever
// prompt shows) after the 90-frame delay fills the bar; a full bar asks the
// Begin Step to leave the room.
inline void HoldToContinue(Instance& self) {
  self[v::continue_delay_timer] -= 1;
  if (self[v::continue_delay_timer] < 0 &&
      (keyboard_check(kSpaceKey) || gamepad_button_check(global[v::gamepadID], global[v::gamepad_select]))) {
    self[v::continue_timer] += 2;
  }
  if (self[v::continue_timer] > self[v::continue_timer_default]) self[v::continue_timer] -= 1;
  const bool hd = bool(global[v::gui_720p]);
  self[v::cont_size] = hd ? 2 : 1;
  self[v::add_cont_y] = hd ? 0 : 1;
  self[v::continue_backplate_size] = lerp(self[v::continue_backplate_size],
                                          self[v::continue_timer] > 0 ? Value(self[v::continue_backplate_size_max]) : Value(0), 0.2);
  if (self[v::continue_backplate_size] > 0.5) {
    draw_set_alpha(1);
    draw_set_colour(8421504);
    DrawHoldBar(self, self[v::continue_backplate_size]);
    draw_set_colour(c_white);
    draw_set_alpha(1);
  }
  if (self[v::continue_timer] >= self[v::continue_backplate_size_max]) {
    self[v::continue_timer] = self[v::continue_backplate_size_max];
    self[v::goto_next_room] = 1;
  }
  if (self[v::continue_timer] > 0) DrawHoldBar(self, self[v::continue_timer]);
}

inline void Prompts(Instance& self) {
  const bool hd = bool(global[v::gui_720p]);
  self[v::black_col] = 0;
  self[v::bp_icon_size] = hd ? 1.5 : 1;
  self[v::bp_cxoff] = hd ? -2 * self[v::bp_icon_size] - 1 : -self[v::bp_icon_size] - 1;
  self[v::bp_cyoff] = -self[v::bp_icon_size] - 1;
  self[v::gptext_h] = string_height("ABC") * global[v::dial_txt_size];
  self[v::_x] = self[v::continue_button_x];
  self[v::_y] = self[v::continue_button_y] - self[v::gptext_h] / 2;
  draw_set_valign(1);
  DrawButtonPrompt(self, {" SPACE ", global[v::gamepad_select], lang[v::vicscreen_continue], Placement::Centred, 2});
  draw_set_valign(0);
  HoldToContinue(self);
  if (!self[v::start_drawing_hearts]) return;
  self[v::_x] = self[v::bar_start_x];
  self[v::_y] = TipsPromptY(self);
  draw_set_valign(1);
  self[v::_str] = self[v::tips_active] == 0 ? lang[v::vicscreen_exand] : lang[v::vicscreen_hide];
  draw_set_halign(0);
  DrawButtonPrompt(self, {" E ", global[v::gamepad_cancel], self[v::_str], Placement::Starting, 0.5});
  draw_set_valign(0);
}

// The mission's name at the right of the bottom row, fading in from the
// screen's creation, whether the results show or not.
inline void MissionCaption(Instance& self) {
  self[v::level_name_alpha] = clamp(self[v::level_name_alpha] + 0.1, 0, 1);
  draw_set_font_highres(global[v::font_text]);
  self[v::text_scale] = 1;
  self[v::gptext_h] = string_height("ABC") * global[v::dial_txt_size];
  self[v::text_pos_y] = round(self[v::continue_button_y] - self[v::gptext_h] / 2);
  const Value mission = global[v::current_mission_played];
  self[v::obj_missionname] = mission == 50 ? Value("TUTORIAL") : colon_to_newline(lang[v::mission_name][mission]);
  self[v::text_pos_y] -= round(self[v::gptext_h] / 2);
  if (global[v::newgameplus]) self[v::obj_missionname] += " (NG+)";
  draw_set_colour(c_white);
  draw_set_alpha(self[v::level_name_alpha]);
  draw_set_valign(0);
  draw_set_halign(2);
  draw_text_highres_transformed(global[v::window_width] * 0.975, self[v::text_pos_y], self[v::obj_missionname],
                                self[v::text_scale], self[v::text_scale], 0);
  draw_set_valign(0);
  draw_set_halign(0);
  draw_set_alpha(1);
}

}  // namespace game::results

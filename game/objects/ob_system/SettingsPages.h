// The six settings pages of the pause menu: game, keyboard, controller,
// video, audio and accessibility. Each shows the values the Step event
// keeps; none writes a variable.
#pragma once

#include "game/objects/ob_system/PauseLayout.h"

namespace game::pause_pages {

inline constexpr int kSliderSprite = 450, kRotationSliderSprite = 451, kDeadZoneGauge = 452;

// A slider picture at the value column and its percentage further right.
// `frame` and `percent` are whole numbers already.
inline void DrawSlider(const Page& page, int row, int sprite, const Value& frame, const Value& readoutX,
                       const Value& percentText) {
  draw_set_halign(fa_left);
  DrawSpriteDirect(sprite, frame, page.x + 10, page.RowY(row));
  draw_text_highres(readoutX, page.RowY(row), percentText);
}

inline Value Percent(const Value& share) { return string(round(share * 100)) + "%"; }

// The blinking "_" over the value of the row being rebound.
inline void DrawCaptureMarker(Instance& self, const Page& page) {
  const Value y = page.RowY(self[v::pause_button_stage]);
  draw_set_halign(fa_left);
  DrawSpriteDirect(self[v::u_pause_button_patch], 0, page.x + 10, y);
  draw_set_colour(self[v::col_remap]);
  draw_text_highres(page.x + 10, y, string_hash_to_newline("_"));
  draw_set_colour(c_white);
}

// RESET TO DEFAULT and BACK, the last rows of the keyboard and controller pages.
inline void ResetAndBackRows(const Page& page, int pageNumber) {
  DrawCentredRow(page, 9, Label(pageNumber, 10));
  DrawCentredRow(page, 10, Label(pageNumber, 11));
}

// Page 2: language, text speed, camera shake, camera rotation, rank display.
inline void GameSettingsPage(Instance& self) {
  const Page page(self);
  BeginPage(self, page);
  const int labels[] = {0, 1, 2, 5, 3};
  for (int row = 0; row < 5; ++row) DrawRowLabel(page, row, Label(2, labels[row]));
  DrawRowOption(page, 0, LangText(v::language, 0, global[v::sys_language]));
  DrawChosenOption(page, 1, global[v::sys_text_speed], {{0, LangText(v::pause_normal)}, {1, LangText(v::pause_fast)}});
  const Value shake = global[v::sys_camera_shake];
  DrawSlider(page, 2, kSliderSprite, floor(shake * 10 + 0.1), page.x + 80, Percent(shake));
  const Value rotation = 1 - global[v::disable_loadout_rotation];
  DrawSlider(page, 3, kRotationSliderSprite, floor(rotation * 4 + 0.1), page.x + 44, Percent(rotation));
  DrawChosenOption(page, 4, global[v::sys_rank_display],
                   {{0, LangText(v::pause_off)}, {1, LangText(v::pause_on)}, {2, LangText(v::pause_always_on)}});
  DrawCentredRow(page, 5, Label(2, 4));
  EndPage();
}

inline Value KeyName(const Value& key) { return string_hash_to_newline(string(sc_string_key(key))); }

// Page 3: layout, steering type, seven key bindings. With mouse steering the
// banking, minigun and roll rows show the mouse controls that replace them.
inline void KeyboardPage(Instance& self) {
  const Page page(self);
  BeginPage(self, page);
  for (int row = 0; row <= 8; ++row) DrawRowLabel(page, row, Label(3, row < 2 ? row : row + 1));
  DrawChosenOption(page, 0, global[v::sys_key_type], {{0, "QWERTY"}, {1, "AZERTY"}});
  const Value bankType = global[v::sys_key_banktype];
  if (bankType == 0) {
    DrawRowOption(page, 1, LangText(v::pause_keyboardonly));
  } else if (bankType == 1) {
    const bool relative = bool(global[v::sys_mouse_relative]);
    DrawRowOption(page, 1, relative ? LangText(v::pause_trackball) : LangText(v::pause_keyboardmouse));
  }
  DrawRowValue(page, 2, KeyName(global[v::key_thrust]));
  DrawRowValue(page, 3, KeyName(global[v::key_aftrbrn]));
  if (bankType == 0) {
    const Slot keys[] = {v::key_bankleft, v::key_bankright, v::key_minigun, v::key_weapon, v::key_roll};
    for (int n = 0; n < 5; ++n) DrawRowValue(page, 4 + n, KeyName(global[keys[n]]));
  } else if (bankType == 1) {
    const Value mouse[] = {LangText(v::pause_mouse), LangText(v::pause_mouse), LangText(v::pause_lmb),
                           KeyName(global[v::key_weaponalt]), LangText(v::pause_rmb)};
    for (int n = 0; n < 5; ++n) DrawRowValue(page, 4 + n, mouse[n]);
  }
  if (self[v::key_remapping_now] > 0) DrawCaptureMarker(self, page);
  ResetAndBackRows(page, 3);
  EndPage();
}

// Page 4: vibration, steering type, dead zone, inverted stick and five
// button bindings; d-pad bindings on the console show as pictures.
inline void ControllerPage(Instance& self) {
  const Page page(self);
  BeginPage(self, page);
  for (int row = 0; row <= 8; ++row) DrawRowLabel(page, row, Label(4, row < 4 ? row : row + 1));
  DrawChosenOption(page, 0, global[v::sys_pad_vibration],
                   {{0, string_hash_to_newline(LangText(v::pause_off))},
                    {1, string_hash_to_newline(LangText(v::pause_on))}});
  DrawChosenOption(page, 1, global[v::sys_pad_banktype],
                   {{0, LangText(v::pause_opt_arctype)}, {1, LangText(v::pause_opt_shootertype)}});
  // The 0.1 keeps a dead zone a hair below a tenth (sums of 0.1 steps) on
  // that tenth's frame.
  const Value deadZone = global[v::sys_pad_deadzone];
  DrawSlider(page, 2, kDeadZoneGauge, floor(deadZone * 10 + 0.1), page.x + 72,
             string_hash_to_newline(Percent(deadZone)));
  const bool inverted = bool(global[v::sys_pad_invert]);
  DrawRowOption(page, 3, string_hash_to_newline(inverted ? LangText(v::pause_on) : LangText(v::pause_off)));
  const Slot buttons[] = {v::pad_thrust, v::pad_aftrbrn, v::pad_minigun, v::pad_weapon, v::pad_roll};
  draw_set_halign(fa_left);
  for (int n = 0; n < 5; ++n) {
    draw_pause_gamepad_button(page.x + 10, page.RowY(4 + n), string(sc_string_pad(global[buttons[n]])));
  }
  if (self[v::pad_remapping_now] > 0) DrawCaptureMarker(self, page);
  ResetAndBackRows(page, 4);
  EndPage();
}

// Page 5: display mode, vertical sync, effects and HD scaling.
inline void VideoPage(Instance& self) {
  const Page page(self);
  BeginPage(self, page);
  for (int row = 0; row < 4; ++row) DrawRowLabel(page, row, Label(5, row));
  const Value off = LangText(v::pause_off), on = LangText(v::pause_on);
  DrawChosenOption(page, 0, global[v::sys_fullscreen],
                   {{-2, off + " (1080p)"}, {-1, off + " (720p)"}, {0, off + " (540p)"}, {1, on}});
  DrawChosenOption(page, 1, global[v::sys_vsync], {{0, off}, {1, on}});
  DrawChosenOption(page, 2, global[v::sys_effects], {{0, LangText(v::pause_low)}, {2, LangText(v::pause_high)}});
  DrawChosenOption(page, 3, self[v::sys_hdscaling], {{0, off}, {1, on}});
  DrawCentredRow(page, 4, Label(5, 4));
  EndPage();
}

// Page 6: both volumes as sliders; the music tops out at 0.5, shown as 100%.
inline void AudioPage(Instance& self) {
  const Page page(self);
  BeginPage(self, page);
  for (int row = 0; row < 2; ++row) DrawRowLabel(page, row, Label(6, row));
  const struct {
    Slot volume;
    double fullScale;
  } rows[] = {{v::sys_sfx_volume, 1}, {v::sys_bgm_volume, 0.5}};
  for (int row = 0; row < 2; ++row) {
    const Value share = global[rows[row].volume] / rows[row].fullScale;
    DrawSlider(page, row, kSliderSprite, round(share * 10 + 0.1), page.x + 80,
               string_hash_to_newline(Percent(share)));
  }
  DrawCentredRow(page, 2, Label(6, 2));
  EndPage();
}

// Page 7: seven assists, RESET TO DEFAULT, BACK and two grey lines below.
inline void AccessibilityPage(Instance& self) {
  const Page page(self);
  BeginPage(self, page);
  for (int row = 0; row < 7; ++row) DrawRowLabel(page, row, Label(7, row));
  const Value off = LangText(v::pause_off), on = LangText(v::pause_on);
  DrawChosenOption(page, 0, global[v::acc_invincibility],
                   {{0, off}, {1, LangText(v::pause_halfdmg)}, {2, LangText(v::pause_nodamage)}});
  DrawChosenOption(page, 1, global[v::acc_evade_window],
                   {{0, LangText(v::pause_default)},
                    {1, LangText(v::pause_high)},
                    {2, LangText(v::pause_highest)},
                    {3, LangText(v::none)}});
  const Slot switches[] = {v::acc_minigun_toggle, v::acc_thrust_toggle, v::acc_afterburner_toggle, v::acc_flashing,
                           v::acc_ui};
  for (int n = 0; n < 5; ++n) DrawChosenOption(page, 2 + n, global[switches[n]], {{0, off}, {1, on}});
  DrawCentredRow(page, 7, Label(7, 7));
  DrawCentredRow(page, 8, Label(7, 8));
  draw_set_colour(c_gray);
  draw_text_highres(page.x, page.RowY(10), LangText(v::accessibility1));
  draw_text_highres(page.x, page.RowY(11), LangText(v::accessibility2));
  draw_set_colour(c_white);
  EndPage();
}

}  // namespace game::pause_pages

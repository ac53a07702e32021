// The pause menu's left and right input on the settings rows: each row's
// change, what it applies at once, and whether a held direction repeats it.
#pragma once

#include "game/lang/Game.h"

namespace game::settings_changes {

constexpr int kOverworldRoom = 1;

inline void Toggle(const Ref& value) { value = value == 0 ? 1 : 0; }

// Whole-number settings that run around their range.
inline void Cycle(const Ref& value, int direction, const Value& last) {
  value += direction;
  if (value < 0) value = last;
  if (value > last) value = 0;
}

// The limit is tested before the step, as the menu always did.
inline void ClampedStep(const Ref& value, int direction, double step, double low, double high) {
  if (direction < 0 && value > low) value -= step;
  if (direction > 0 && value < high) value += step;
}

// A one-shot change waits for the direction to be released before the next.
inline void StopRepeat(Instance& self) {
  self[v::input_hori_timer] = 1;
  self[v::input_hori_timer_cur] = 9999;
}

inline void ChangeLanguage(Instance& self, int direction) {
  Cycle(global[v::sys_language], direction, global[v::sys_language_max]);
  global[v::update_mission_dia_text] = 1;
  Instance& other = self;
  with (lang) { event_user(0); }
  with (ob_menu) { event_user(0); }
  if (self[v::room] == kOverworldRoom) room_restart();
}

inline void GamePage(Instance& self, const Value& row, int direction) {
  if (row == 0) ChangeLanguage(self, direction);
  else if (row == 1) Toggle(global[v::sys_text_speed]);
  else if (row == 2) return ClampedStep(global[v::sys_camera_shake], direction, 0.1, 0, 1);
  // More rotation is a smaller value of the "disable" setting.
  else if (row == 3) return ClampedStep(global[v::disable_loadout_rotation], -direction, 0.25, 0, 1);
  else if (row == 4) Cycle(global[v::sys_rank_display], direction, 2);
  else return;
  StopRepeat(self);
}

// Three bank types, A (keys), B (mouse) and C (mouse, relative): LEFT runs
// A, B, C and RIGHT the other way round.
inline void ChangeKeyBankType(int direction) {
  enum { A, B, C } next;
  if (global[v::sys_key_banktype] == 0) next = direction < 0 ? B : C;
  else if (direction < 0) next = global[v::sys_mouse_relative] == 0 ? C : A;
  else next = global[v::sys_mouse_relative] == 1 ? B : A;
  global[v::sys_key_banktype] = next == A ? 0 : 1;
  global[v::sys_mouse_relative] = next == C ? 1 : 0;
}

inline void KeyboardPage(Instance& self, const Value& row, int direction) {
  if (row == 0) {
    Toggle(global[v::sys_key_type]);
    event_user(6);
  } else if (row == 1) {
    ChangeKeyBankType(direction);
  } else {
    return;
  }
  StopRepeat(self);
}

inline void ControllerPage(Instance& self, const Value& row, int direction) {
  if (row == 0) Toggle(global[v::sys_pad_vibration]);
  else if (row == 1) Toggle(global[v::sys_pad_banktype]);
  else if (row == 2) return ClampedStep(global[v::sys_pad_deadzone], direction, 0.1, 0.1, 0.9);
  else if (row == 3) Toggle(global[v::sys_pad_invert]);
  else return;
  StopRepeat(self);
}

// Full screen (1) and the windows the display holds, largest (the most
// negative) first, around in both directions.
inline void ChangeWindowMode(int direction) {
  const Ref mode = global[v::sys_fullscreen];
  mode += direction;
  if (direction < 0 && mode < global[v::sys_windowed_max]) mode = 1;
  if (direction > 0 && mode > 1) mode = global[v::sys_windowed_max];
}

inline void VideoPage(Instance& self, const Value& row, int direction) {
  if (row == 0) {
    ChangeWindowMode(direction);
    event_user(0);
  } else if (row == 1) {
    Toggle(global[v::sys_vsync]);
    event_user(1);
  } else if (row == 2) {
    global[v::sys_effects] = global[v::sys_effects] == 0 ? 2 : 0;
    update_effects_setting();
  } else if (row == 3) {
    Toggle(self[v::sys_hdscaling]);
    event_user(1);
  } else if (row == 4 && direction > 0) {
    // The shader switch has no row of its own: RIGHT on BACK toggles it.
    if (self[v::shaders_working] == 1) global[v::sys_shaders] = global[v::sys_shaders] == 1 ? 0 : 1;
  } else {
    return;
  }
  StopRepeat(self);
}

inline void AudioPage(Instance& self, const Value& row, int direction) {
  self[v::sfx_change_amount] = 0.1;
  self[v::bgm_change_amount] = 0.05;
  if (row == 0) {
    const Value volume = global[v::sys_sfx_volume_main] + direction * self[v::sfx_change_amount];
    global[v::sys_sfx_volume_main] = direction < 0 ? max(volume, 0) : min(volume, 1);
  } else if (row == 1) {
    const Value volume = global[v::sys_bgm_volume] + direction * self[v::bgm_change_amount];
    global[v::sys_bgm_volume] = direction < 0 ? max(volume, 0) : min(volume, 0.5);
  }
}

// Accessibility changes are stored at once (user event 8).
inline void AccessibilityPage(Instance& self, const Value& row, int direction) {
  constexpr struct {
    Slot setting;
    int last;
  } kRows[] = {{v::acc_invincibility, 2},     {v::acc_evade_window, 3}, {v::acc_minigun_toggle, 1},
               {v::acc_thrust_toggle, 1},     {v::acc_afterburner_toggle, 1}, {v::acc_flashing, 1},
               {v::acc_ui, 1}};
  for (int r = 0; r < 7; ++r) {
    if (row != r) continue;
    Cycle(global[kRows[r].setting], direction, kRows[r].last);
    event_user(8);
    StopRepeat(self);
  }
}

inline void ChangeRow(Instance& self, int direction) {
  global[v::rumbleMoveT] = 0;
  const Value page = self[v::pause_stage], row = self[v::pause_button_stage];
  if (page == 2) GamePage(self, row, direction);
  else if (page == 3) KeyboardPage(self, row, direction);
  else if (page == 4) ControllerPage(self, row, direction);
  else if (page == 5) VideoPage(self, row, direction);
  else if (page == 6) AudioPage(self, row, direction);
  else if (page == 7) AccessibilityPage(self, row, direction);
}

}  // namespace game::settings_changes

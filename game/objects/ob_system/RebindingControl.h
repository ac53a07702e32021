// The controller's rebinding control, run every step before the pause
// pages: cancel first (so Escape and Start can never become a binding),
// then open on a confirm, arm the pad once the confirm is let go, listen.
#pragma once

#include "game/lang/Game.h"

namespace game::system_control {

inline constexpr int kKeyboardPage = 3, kPadPage = 4;
inline constexpr int kMenuBackSound = 44;

// Opened (2) or listening (1), on either device. Tested by equality so an
// instance that never ran the controller's creation counts as idle.
inline bool Rebinding(Instance& self) {
  const auto busy = [](const Value& state) { return state == 1 || state == 2; };
  return busy(self[v::key_remapping_now]) || busy(self[v::pad_remapping_now]);
}

inline bool KeyboardItemOpens(const Value& item) {
  if (item < 2 || item > 8) return false;
  // With the second bank type the banking, minigun and roll keys are fixed.
  if (global[v::sys_key_banktype] == 1) return !(item == 4 || item == 5 || item == 6 || item == 8);
  return true;
}

inline bool OnASettingsPage(Instance& self) {
  return self[v::pause_stage] == kKeyboardPage || self[v::pause_stage] == kPadPage;
}

inline void OpenRebinding(Instance& self) {
  const Value item = self[v::pause_button_stage];
  if (self[v::pause_stage] == kKeyboardPage && KeyboardItemOpens(item)) {
    self[v::key_remapping_now] = 2;
    // Listening starts two steps later, so the confirm key is not taken.
    self[v::alarm][9] = 2;
  } else if (self[v::pause_stage] == kPadPage && item >= 4 && item <= 8) {
    self[v::pad_remapping_now] = 2;
  }
}

// The state is tested before the input: the controller's pages and
// rebinding state decide whether the step looks at the pad at all.
inline void RunRebinding(Instance& self) {
  if (!Rebinding(self) && !OnASettingsPage(self)) return;
  const Value pad = global[v::gamepadID];
  if (Rebinding(self) && (keyboard_check_pressed(vk_escape) || gamepad_button_check_pressed(pad, gp_start))) {
    self[v::key_remapping_now] = 0;
    self[v::pad_remapping_now] = 0;
    audio_play_sound(kMenuBackSound, 1, false);
  }
  if (!Rebinding(self) && (keyboard_check_pressed(vk_space) || keyboard_check_pressed(vk_enter) ||
                           gamepad_button_check_pressed(pad, global[v::gamepad_select]))) {
    OpenRebinding(self);
  }
  if (self[v::pad_remapping_now] == 2 && !keyboard_check(vk_space) && !keyboard_check(vk_enter) &&
      !gamepad_button_check(pad, global[v::gamepad_select])) {
    self[v::pad_remapping_now] = 1;
  }
  if (self[v::pad_remapping_now] == 1) sc_pad_wait();
  if (self[v::key_remapping_now] == 1) sc_key_wait();
}

}  // namespace game::system_control

// The settings of "config.ini" that the controller reads into globals and
// its writers store back: one table serves the start-up read and the
// writers, so a key's section, name and default live in one place.
#pragma once

#include "game/lang/Game.h"

namespace game::settings {

struct Key {
  const char* section;
  const char* key;
  Slot variable;
  double startDefault;
};

// Keyboard, in the order the start-up reads and the keyboard writer stores them.
inline const Key kKeyboard[] = {
    {"keyboard", "key_type", v::sys_key_type, 0},        {"keyboard", "key_banktype", v::sys_key_banktype, 1},
    {"keyboard", "key_trackball", v::sys_mouse_relative, 0}, {"keyboard", "key_bankleft", v::key_bankleft, 65},
    {"keyboard", "key_bankright", v::key_bankright, 68}, {"keyboard", "key_thrust", v::key_thrust, 87},
    {"keyboard", "key_aftrbrn", v::key_aftrbrn, 32},     {"keyboard", "key_roll", v::key_roll, 37},
    {"keyboard", "key_minigun", v::key_minigun, 39},     {"keyboard", "key_weapon", v::key_weapon, 38},
    {"keyboard", "key_weaponalt", v::key_weaponalt, 69}, {"keyboard", "key_weapon0", v::key_weapon0, 49},
    {"keyboard", "key_weapon1", v::key_weapon1, 50},     {"keyboard", "key_weapon2", v::key_weapon2, 51},
    {"keyboard", "key_weapon3", v::key_weapon3, 52},
};

inline const Key kPadButtons[] = {
    {"gamepad", "pad_thrust", v::pad_thrust, 32776},   {"gamepad", "pad_aftrbrn", v::pad_aftrbrn, 32775},
    {"gamepad", "pad_roll", v::pad_roll, 32771},       {"gamepad", "pad_minigun", v::pad_minigun, 32769},
    {"gamepad", "pad_weapon", v::pad_weapon, 32773},   {"gamepad", "pad_weapon0", v::pad_weapon0, 32781},
    {"gamepad", "pad_weapon1", v::pad_weapon1, 32784}, {"gamepad", "pad_weapon2", v::pad_weapon2, 32782},
    {"gamepad", "pad_weapon3", v::pad_weapon3, 32783},
};

inline const Key kPadOptions[] = {
    {"gamepad", "pad_vibration", v::sys_pad_vibration, 1}, {"gamepad", "pad_banktype", v::sys_pad_banktype, 0},
    {"gamepad", "pad_deadzone", v::sys_pad_deadzone, 0.3}, {"gamepad", "pad_invert", v::sys_pad_invert, 0},
};

inline const Key kAccessibility[] = {
    {"accessibility", "invincibility", v::acc_invincibility, 0},
    {"accessibility", "evade_window", v::acc_evade_window, 0},
    {"accessibility", "minigun_toggle", v::acc_minigun_toggle, 0},
    {"accessibility", "thrust_toggle", v::acc_thrust_toggle, 0},
    {"accessibility", "afterburner_toggle", v::acc_afterburner_toggle, 0},
    {"accessibility", "flashing", v::acc_flashing, 1},
    {"accessibility", "ui", v::acc_ui, 1},
};

// The keyboard writer's order.
inline const Key kKeyboardWritten[] = {
    kKeyboard[0], kKeyboard[1], kKeyboard[2], kKeyboard[5], kKeyboard[6],  kKeyboard[7],  kKeyboard[3],  kKeyboard[4],
    kKeyboard[8], kKeyboard[9], kKeyboard[10], kKeyboard[11], kKeyboard[12], kKeyboard[13], kKeyboard[14],
};
inline const Key kPadWritten[] = {
    kPadOptions[0], kPadOptions[1], kPadOptions[2], kPadOptions[3], kPadButtons[0], kPadButtons[1], kPadButtons[2],
    kPadButtons[3], kPadButtons[4], kPadButtons[5], kPadButtons[6], kPadButtons[7], kPadButtons[8],
};
inline const Key kGameVideoAudio[] = {
    {"game", "language", v::sys_language, 0},
    {"game", "camera_shake", v::sys_camera_shake, 1},
    {"game", "disable_loadout_camera_rotation", v::disable_loadout_rotation, 0},
    {"game", "score_popups_enabled", v::score_popups_enabled, 0},
    {"game", "text_speed", v::sys_text_speed, 1},
    {"game", "rank_display", v::sys_rank_display, 1},
    {"video", "vsync", v::sys_vsync, 1},
    {"video", "fullscreen", v::sys_fullscreen, 1},
    {"video", "effects", v::sys_effects, 2},
};
inline const Key kAudio[] = {
    {"audio", "sfx_volume", v::sys_sfx_volume_main, 0.5},
    {"audio", "bgm_volume", v::sys_bgm_volume, 0.25},
};

inline Value Read(const Key& key) { return ini_read_real(key.section, key.key, key.startDefault); }

template <size_t N>
void ReadAll(const Key (&keys)[N]) {
  for (const Key& key : keys) global[key.variable] = Read(key);
}

template <size_t N>
void WriteAll(const Key (&keys)[N]) {
  for (const Key& key : keys) ini_write_real(key.section, key.key, global[key.variable]);
}

// The console mounts its save area around every file access; elsewhere the
// game makes no call.
inline bool OnConsole() { return global[v::sys_os] == os_console; }
inline void MountSaveArea() {
  if (OnConsole()) switch_save_data_mount(global[v::switch_account_id]);
}
inline void UnmountSaveArea() {
  if (OnConsole()) {
    switch_save_data_commit();
    switch_save_data_unmount();
  }
}

// Opens "config.ini" around `write` (mounting the console's save area), so
// that the file is written back at once.
template <typename Write>
void WithConfigFile(Write write) {
  MountSaveArea();
  ini_open_custom("config.ini");
  write();
  ini_close();
  UnmountSaveArea();
}

}  // namespace game::settings

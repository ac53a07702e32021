// Developer commands on gamepad chords and keys, each group behind its
// switch: with the switches a released game starts with, none is active.
#pragma once

#include "game/lang/Game.h"
#include "game/objects/ob_system/ScreenPasses.h"

namespace game::developer_commands {

inline constexpr int kKeyR = 82, vk_end = 35, vk_home = 36, vk_pageup = 33, vk_pagedown = 34;
inline constexpr int vk_insert = 45, vk_delete = 46;
inline constexpr int vk_f2 = 113, vk_f4 = 115, vk_f5 = 116, vk_f6 = 117, vk_f7 = 118, vk_f8 = 119, vk_f11 = 122;
inline constexpr int kConsolePlatform = 21, kArcadeMode = 2, kOverworldRoom = 1;

// Both shoulders held and the third button pressed on this frame.
inline bool Chord(int button) {
  const Value pad = global[v::gamepadID];
  return gamepad_button_check(pad, gp_shoulderl) && gamepad_button_check(pad, gp_shoulderr) &&
         gamepad_button_check_pressed(pad, button);
}

inline bool OnConsole() { return global[v::sys_os] == kConsolePlatform; }

// Writes of save data are wrapped in the console's mount and commit.
template <typename Write>
inline void WriteSaveData(Write write) {
  if (OnConsole()) switch_save_data_mount(global[v::switch_account_id]);
  write();
  if (OnConsole()) {
    switch_save_data_commit();
    switch_save_data_unmount();
  }
}

inline void ToggleDebugMode() {
  global[v::sys_debug] = !global[v::sys_debug];
  show_debug_overlay(global[v::sys_debug]);
}

inline void GamepadChords() {
  if (Chord(gp_padu)) {
    ToggleDebugMode();
    dev_logmessage(global[v::sys_debug] == 1 ? "Debug mode on" : "Debug mode off");
  }
  if (Chord(gp_padl)) sc_cheats(0);
  if (Chord(gp_padr)) sc_cheats(1);
  if (Chord(gp_padd)) screen_passes::NextWeather();
}

inline void RelockArcade() {
  dev_logmessage("Arcade Mode Re-locked");
  global[v::arcade_unlocked] = 0;
  global[v::unlocked_effect_arcade] = 1;
  if (instance_exists(ob_menu)) ob_menu[v::save_arcade_unlocked] = global[v::arcade_unlocked];
  WriteSaveData([] {
    ini_open_custom("config.ini");
    ini_write_real("game", "unlocked_effect_arcade", global[v::unlocked_effect_arcade]);
    ini_close();
    ini_open_custom("general_save.ini");
    ini_write_real("Arcade", "arcade_unlocked", global[v::arcade_unlocked]);
    ini_close();
  });
}

inline void UnlockNewGamePlus() {
  WriteSaveData([] {
    ini_open_custom(global[v::saveslot_selected]);
    ini_write_real("Unlocks", "ngplus_unlocked", 1);
    ini_close();
  });
  dev_logmessage("Unlocked NG+ in menu");
}

inline bool SkipAllowed(Instance& self) {
  for (int room : {1, 2, 3, 10, 11, 15, 16, 17, 19}) {
    if (self[v::room] == room) return false;
  }
  return global[v::current_mode_played] != kArcadeMode && !global[v::won];
}

inline void DirectFullscreenSwitch() {
  if (global[v::sys_fullscreen] != 1) {
    window_set_fullscreen(true);
    global[v::display_width] = display_get_width();
    global[v::display_height] = display_get_height();
    global[v::display_height_new] = round(global[v::display_width] / global[v::window_coff]);
    global[v::sys_fullscreen] = 1;
  } else {
    window_set_fullscreen(false);
    global[v::sys_fullscreen] = 0;
    global[v::display_width] = 960;
    global[v::display_height] = 540;
    global[v::display_height_new] = 540;
  }
}

// Alternates between the music sync group's display and the debug overlay.
inline void SyncGroupDisplay(Instance& self) {
  if (self[v::debug_syncgroup] != -1) {
    self[v::debug_syncgroup] = -1;
  } else {
    self[v::debug_syncgroup] = global[v::bgm_sg];
    show_debug_overlay(false);
  }
  audio_sync_group_debug(self[v::debug_syncgroup]);
  if (self[v::debug_syncgroup] == -1) show_debug_overlay(true);
}

inline void DebugKeys(Instance& self) {
  if (keyboard_check_released(kKeyR) && self[v::paused] == 0 && global[v::current_mode_played] != kArcadeMode) {
    room_restart();
  }
  if (keyboard_check_released(vk_end)) game_end();
  if (keyboard_check_released(vk_f8)) {
    dev_logmessage("Dialogue reest");
    for (int i = 0; global[v::dialogue_amount] > i; ++i) {
      global[v::story_dialogue][i][0] = 0;
      global[v::story_dialogue][i][1] = 0;
    }
  }
  const int gunKeys[] = {49, 50, 51, 52};
  for (int gun = 0; gun < 4; ++gun) {
    if (keyboard_check_released(gunKeys[gun]) && instance_exists(ob_player)) {
      ob_player[v::gun_type] = gun;
      ob_player[v::init_movement] = 1;
    }
  }
  if (keyboard_check_released(vk_f11)) RelockArcade();
  if (keyboard_check_released(vk_pagedown)) {
    for (const char* help : {"::::::::::::", "END - quit game", "R - restart level", "Insert - switch hud",
                             "Home - switch NG+", "Page Up - skip mission"}) {
      dev_logmessage(help);
    }
  }
  if ((keyboard_check_released(vk_home) || Chord(gp_padd)) && self[v::room] == kOverworldRoom) UnlockNewGamePlus();
  if ((keyboard_check_released(vk_pageup) || gamepad_button_check_released(global[v::gamepadID], gp_select)) &&
      SkipAllowed(self)) {
    sc_debug_skipmission();
  }
  if (global[v::cheats] == 1) {
    if (keyboard_check_released(vk_f6)) sc_cheats(0);
    if (keyboard_check_released(vk_f7)) sc_cheats(1);
  }
  if (keyboard_check_released(vk_f2)) {
    global[v::sys_fullscreen] = global[v::sys_fullscreen] != 1 ? Value(1) : Value(global[v::sys_windowed_max]);
    event_user(0);
  }
  if (keyboard_check_released(vk_f4)) DirectFullscreenSwitch();
  if (keyboard_check_pressed(vk_f5)) SyncGroupDisplay(self);
}

inline void DeveloperCommands(Instance& self) {
  if (global[v::switch_cheats]) GamepadChords();
  if (global[v::sys_debug] == 1) DebugKeys(self);
  if (!global[v::SYS_RELEASE]) {
    if (keyboard_check_released(vk_delete) && keyboard_check(vk_shift)) ToggleDebugMode();
    if (keyboard_check_released(vk_insert) && global[v::sys_debug] == 1) global[v::hide_markers] *= -1;
  }
}

}  // namespace game::developer_commands

// ob_system, Step: the per-frame working values of the settings, the
// developer commands, the pause toggle, the pause menu (cursor, back and
// confirm input), the highlight bar and the mixing of the four mission music
// channels.
#include "game/lang/Game.h"
#include "game/objects/ob_system/DeveloperCommands.h"
#include "game/objects/ob_system/SettingsChanges.h"

namespace {

using namespace game;

constexpr int kOverworldRoom = 1, kMenuRoom = 9, kShowcaseExitRoom = 25;
constexpr int kConsolePlatform = 21, kDesktopPlatform = 0, kArcadeMode = 2;
constexpr int kBlurShader = 25, kFalloffLinearDistance = 3;
constexpr int kSoundMove = 43, kSoundBack = 44, kSoundEnter = 45;

bool InOverworld(Instance& self) { return self[v::room] == kOverworldRoom; }
bool OnConsole() { return global[v::sys_os] == kConsolePlatform; }

// The menu's sounds play at three quarters of the effects volume.
void MenuSound(int sound, int priority = 0) {
  audio_play_sound(sound, priority, 0);
  audio_sound_gain(sound, 0.75 * global[v::sys_sfx_volume], 0);
}

// A page action takes the latch for one frame, so the page it opens does not
// act on the input that opened it.
void SpendLatch(Instance& self) {
  self[v::ii] = 0;
  self[v::alarm][11] = 1;
}

// ---- per-frame rules ----

void AccessibilityFactors() {
  global[v::ac_damage_factor] = 1;
  if (global[v::acc_invincibility] == 1) global[v::ac_damage_factor] = 0.5;
  else if (global[v::acc_invincibility] == 2) global[v::ac_damage_factor] = 0;

  global[v::ac_delay_damage] = 3;
  if (global[v::acc_evade_window] == 1) global[v::ac_delay_damage] = 25;
  else if (global[v::acc_evade_window] == 2) global[v::ac_delay_damage] = 75;
  else if (global[v::acc_evade_window] == 3) global[v::ac_delay_damage] = 0;

  global[v::ac_score_multiplier] = 1;
  if (global[v::current_mode_played] == kArcadeMode && instance_exists(ob_infinitegamecontroller)) {
    Value penalty = 0;
    if (global[v::acc_evade_window] == 1) penalty += 0.025;
    else if (global[v::acc_evade_window] == 2) penalty += 0.035;
    if (global[v::acc_invincibility] == 1) {
      penalty += 0.02;
      if (global[v::acc_evade_window] == 3) penalty -= 0.0025;
    } else if (global[v::acc_invincibility] == 2) {
      penalty = 0.06;
    }
    global[v::ac_score_multiplier] = clamp(1 - penalty * ob_infinitegamecontroller[v::wave], 0, 1);
  }

  if (global[v::acc_ui] == 1) global[v::sys_debug_disablehud] = 0;
  else if (global[v::acc_ui] == 0) global[v::sys_debug_disablehud] = 1;
}

// After the window regains the focus the display is reset once, a frame later.
void FocusRule(Instance& self) {
  if (global[v::sys_os] != kDesktopPlatform) return;
  if (os_is_paused()) {
    self[v::window_lost_focus] = 1;
  } else if (window_has_focus() && self[v::window_lost_focus]) {
    self[v::window_lost_focus] = 0;
    self[v::window_focus_timer] = 1;
  }
  if (self[v::window_focus_timer] >= 0) {
    if (self[v::window_focus_timer] == 0) display_reset(0, global[v::sys_vsync]);
    self[v::window_focus_timer] -= 1;
  }
}

void PerFrameRules(Instance& self) {
  line(1); AccessibilityFactors();
  line(30); FocusRule(self);
  line(40); if (self[v::pause_input_delay] >= 0) self[v::pause_input_delay] -= 1;
  line(41); self[v::paused_beginning_of_step] = self[v::paused];
  line(42); global[v::quiet_explosion_timer] = max(global[v::quiet_explosion_timer] - 1, -1);
  line(43); if (global[v::sys_effects] == 0) {
    global[v::trail_interval] += 1;
    if (global[v::trail_interval] >= global[v::trail_interval_optimized]) global[v::trail_interval] = 0;
  } else {
    global[v::trail_interval] = 0;
  }
  // The overworld objects read a copy of `paused` that changes only after
  // three frames, so a pause opened and closed at once does not reach them.
  line(50); if (self[v::paused_delay] != self[v::paused]) {
    self[v::paused_delay_timer] -= 1;
    if (self[v::paused_delay_timer] < 0) {
      self[v::paused_delay] = self[v::paused];
      self[v::paused_delay_timer] = self[v::paused_delay_timer_max];
    }
  } else {
    self[v::paused_delay_timer] = self[v::paused_delay_timer_max];
  }
  line(60); if (instance_exists(ob_player)) {
    global[v::sys_sfx_volume] = global[v::sys_sfx_volume_main] * global[v::sfx_volume_lasermute];
    if (ob_player[v::dead] == 1) global[v::sys_sfx_volume] = 0;
  } else {
    global[v::sys_sfx_volume] = global[v::sys_sfx_volume_main];
  }
}

// ---- pause toggle ----

bool RoomNeverPauses(const Value& room) {
  for (int quiet : {0, 2, 3, 6, 7, 9, 10, 11, 12, 13, 15, 16, 17, 19}) {
    if (room == quiet) return true;
  }
  return false;
}

bool PausingAllowed(Instance& self) {
  if (instance_exists(ob_infinitegamecontroller)) {
    if (ob_infinitegamecontroller[v::freeze]) return false;
    if (ob_infinitegamecontroller[v::cir_drop_one] > 1) return false;
  }
  if (instance_exists(ob_player) && ob_player[v::dead]) return false;
  if (instance_exists(ob_objective) && global[v::objective_progress] >= global[v::objective_goal]) return false;
  if (InOverworld(self) && global[v::mission_started_lock]) return false;
  return true;
}

bool PlatformPause(Instance& self) {
  return (os_is_paused() && !global[v::sys_debug]) || self[v::steam_overlay];
}

bool PauseRequested(Instance& self) {
  if (PlatformPause(self)) return true;
  if (keyboard_check_pressed(vk_escape)) return true;
  if (gamepad_button_check_pressed(global[v::gamepadID], gp_start)) return true;
  return InOverworld(self) && gamepad_button_check_pressed(global[v::gamepadID], global[v::gamepad_cancel]);
}

// In the overworld the pause key first closes an open panel; only a platform
// pause goes through to the menu then.
Value OverworldPauseDecision(Instance& self) {
  if (global[v::mission_brief_stage] == 1) {
    global[v::mission_brief_stage] = 0;
    return PlatformPause(self);
  }
  if (ob_ow_gui[v::navigation]) {
    ob_ow_gui[v::navigation] = 0;
    global[v::navigation_lock] = 0;
    return PlatformPause(self);
  }
  return !(global[v::show_hover_intro] == 1 || global[v::control_lock]);
}

void CaptureBlurredFrame(Instance& self) {
  if (surface_exists(self[v::pause_surf])) surface_free(self[v::pause_surf]);
  const Value width = global[v::display_width], height = global[v::display_height];
  self[v::pause_surf] = surface_create(width, height);
  // A surface that could not be made (no memory on the device) leaves the
  // pause without its picture rather than stopping the game.
  if (surface_set_target(self[v::pause_surf])) {
    shader_set(kBlurShader);
    shader_set_uniform_f(self[v::gauss_w], width);
    shader_set_uniform_f(self[v::gauss_h], height);
    draw_surface(self[v::application_surface], 0, 0);
    shader_reset();
    surface_reset_target();
  }
  global[v::pause_spr] = sprite_create_from_surface(self[v::pause_surf], 0, 0, width, height, false, false, 0, 0);
}

void PauseAction(Instance& self) {
  line(30); self[v::pause_input_delay] = self[v::pause_input_delay_max];
  const bool overworld = InOverworld(self);
  line(31); if (!overworld) {
    CaptureBlurredFrame(self);
    pause_particles(1);
  }
  line(45); pause_sounds(1);
  line(46); if (!overworld) {
    self[v::view_vis] = __view_get(10, 1);
    __view_set(10, 1, 0);
    self[v::view_black] = instance_exists(ob_viewcrop_vs_system) || (instance_exists(ob_player) && ob_player[v::dead]);
    instance_deactivate_all(true);
    for (Object kept : {ob_screencontrol, ob_gameplay_gui, ob_pad_vibration, ob_arrow_boss, lang, ob_started_gui}) {
      instance_activate_object(kept);
    }
  } else {
    self[v::view_black] = 0;
  }
  line(55); self[v::paused] = 1;
  SpendLatch(self);
  self[v::alarm][1] = 1;
  global[v::show_gameplay_interface] = -1;
}

void PauseToggle(Instance& self) {
  line(1); if (!(global[v::dfx_stage] < 0) || RoomNeverPauses(self[v::room]) || global[v::won]) return;
  line(2); self[v::can_pause] = PausingAllowed(self);
  line(10); self[v::steam_overlay] = 0;
  if (steam_initialised()) self[v::steam_overlay] = steam_is_overlay_activated();
  line(12); if (!self[v::can_pause] || !PauseRequested(self)) return;
  line(20); self[v::do_pause] = InOverworld(self) ? OverworldPauseDecision(self) : Value(1);
  line(29); if (self[v::do_pause] && self[v::paused] == 0 && self[v::ii] == 1) PauseAction(self);
}

// The resume without its latch: the RESUME GAME row keeps `ii` as it is.
void ResumeWithoutLatch(Instance& self) {
  self[v::paused] = 0;
  self[v::pause_button_stage] = 0;
  if (!InOverworld(self)) {
    instance_activate_all();
    __view_set(10, 1, self[v::view_vis]);
    pause_particles(0);
    self[v::alarm][3] = 1;
    // Releases the thrust keys, so none stays held from before the pause.
    Instance& other = self;
    with (ob_player) { event_user(1); }
    if (sprite_exists(global[v::pause_spr])) sprite_delete(global[v::pause_spr]);
    if (instance_exists(ob_player)) global[v::show_gameplay_interface] = ob_player[v::dead] == 0 ? 1 : 0;
  }
  self[v::alarm][1] = 1;
}

void ResumeAction(Instance& self) {
  ResumeWithoutLatch(self);
  SpendLatch(self);
}

// ---- pause menu: frame rules, cursor and back input ----

bool Rebinding(Instance& self) { return self[v::key_remapping_now] != 0 || self[v::pad_remapping_now] != 0; }

Value LastRow(Instance& self, const Value& page) {
  if (page == 0) return InOverworld(self) ? 2 : 3;
  if (page == 1) return OnConsole() ? 4 : 6;
  constexpr int kLastRows[] = {0, 0, 5, 10, 10, 4, 2, 8};
  for (int p = 2; p <= 7; ++p) {
    if (page == p) return kLastRows[p];
  }
  return self[v::pause_button_stage_max];
}

bool BackPressed() {
  return keyboard_check_pressed(vk_escape) || gamepad_button_check_pressed(global[v::gamepadID], gp_start) ||
         gamepad_button_check_pressed(global[v::gamepadID], global[v::gamepad_cancel]);
}

bool ConfirmPressed() {
  return keyboard_check_pressed(vk_space) || keyboard_check_pressed(vk_enter) ||
         gamepad_button_check_pressed(global[v::gamepadID], global[v::gamepad_select]);
}

// The settings list closes the menu in the main menu room, where it is the
// top page: the sounds come back a frame later.
void CloseInMenuRoom(Instance& self) {
  if (self[v::room] != kMenuRoom) return;
  self[v::paused] = 0;
  self[v::pause_button_stage] = 0;
  pause_particles(0);
  self[v::alarm][3] = 1;
}

// Back from the settings list to page 0, with SETTINGS selected.
void LeaveSettingsList(Instance& self) {
  SpendLatch(self);
  self[v::pause_stage] = 0;
  self[v::pause_button_stage] = InOverworld(self) ? 1 : 2;
  MenuSound(kSoundBack);
  CloseInMenuRoom(self);
}

// Exit from a settings page to the settings list, on the row that opened it.
void ExitToSettingsList(Instance& self, const Value& row) {
  SpendLatch(self);
  self[v::pause_stage] = 1;
  self[v::pause_button_stage] = row;
  MenuSound(kSoundEnter);
}

void EnterPage(Instance& self, int page) {
  self[v::pause_stage] = page;
  SpendLatch(self);
  self[v::pause_button_stage] = 0;
  MenuSound(kSoundEnter);
}

// Rows of the settings pages in the settings list; the console list has
// neither KEYBOARD nor VIDEO.
Value SettingsRowOf(int page) {
  if (!OnConsole()) return page - 2;
  constexpr int kConsoleRows[] = {0, 0, 0, 0, 2, 0, 1, 3};
  return kConsoleRows[page];
}

void BackInput(Instance& self) {
  line(30); global[v::rumblePressT] = 0;
  line(31); if (self[v::pause_stage] == 0 && self[v::ii] == 1) ResumeAction(self);
  line(35); if (self[v::pause_stage] == 1 && self[v::ii] == 1) LeaveSettingsList(self);
  // The game page had no way back by this input; it now leaves as its BACK
  // row does, storing the settings.
  line(45); if (self[v::pause_stage] == 2 && self[v::ii] == 1) {
    ExitToSettingsList(self, SettingsRowOf(2));
    event_user(4);
  }
  line(50); if (self[v::pause_stage] >= 3 && self[v::pause_stage] <= 6 && self[v::ii] == 1) {
    self[v::pause_button_stage] = SettingsRowOf(self[v::pause_stage].Int());
    self[v::pause_stage] = 1;
    SpendLatch(self);
    self[v::alarm][10] = 1;
    MenuSound(kSoundBack);
  }
  line(60); if (self[v::pause_stage] == 7 && self[v::ii] == 1) {
    SpendLatch(self);
    self[v::pause_stage] = 1;
    self[v::pause_button_stage] = SettingsRowOf(7);
    MenuSound(kSoundEnter);
    event_user(4);
  }
  line(70); if (self[v::pause_stage] != 0 && self[v::paused_beginning_of_step] == 1) {
    event_user(2);
    event_user(3);
    event_user(4);
  }
}

void MenuFrameRules(Instance& self) {
  line(1); game_set_speed(60, 0);
  line(2); update_menu_input();
  line(3); if (self[v::room] != kMenuRoom) {
    audio_group_set_gain(1, 0, 0);
    audio_group_set_gain(2, 0, 0);
  }
  line(5); gamepad_set_vibration(global[v::gamepadID], 0, 0);
  line(6); if (self[v::input_up] && !Rebinding(self)) {
    global[v::rumbleMoveT] = 0;
    self[v::pause_button_stage] -= 1;
    MenuSound(kSoundMove, 1);
  }
  line(12); if (self[v::input_down] && !Rebinding(self)) {
    global[v::rumbleMoveT] = 0;
    self[v::pause_button_stage] += 1;
    MenuSound(kSoundMove);
  }
  line(18); self[v::pause_button_stage_max] = LastRow(self, self[v::pause_stage]);
  line(19); if (self[v::pause_button_stage] > self[v::pause_button_stage_max]) self[v::pause_button_stage] = 0;
  if (self[v::pause_button_stage] < 0) self[v::pause_button_stage] = self[v::pause_button_stage_max];
  line(21); if (BackPressed() && !Rebinding(self)) BackInput(self);
}

// ---- rebinding: arming and its cancel ----

// Escape or Start during a rebinding cancels it instead of going back.
void RebindingCancel(Instance& self) {
  if (!Rebinding(self)) return;
  if (!(keyboard_check_pressed(vk_escape) || gamepad_button_check_pressed(global[v::gamepadID], gp_start))) return;
  self[v::key_remapping_now] = 0;
  self[v::pad_remapping_now] = 0;
  MenuSound(kSoundBack);
}

// A confirmed key row arms the rebinding; the controller's alarm 9 starts
// listening two frames later, so the confirm press itself is not taken.
void ArmKeyRebinding(Instance& self) {
  if (self[v::key_remapping_now] != 0) return;
  self[v::key_remapping_now] = 2;
  self[v::alarm][9] = 2;
}

// A gamepad rebinding listens once the confirm inputs are all released.
void RebindingWaits(Instance& self) {
  line(1); if (self[v::pad_remapping_now] == 2 && !keyboard_check(vk_space) && !keyboard_check(vk_enter) &&
               !gamepad_button_check(global[v::gamepadID], global[v::gamepad_select])) {
    self[v::pad_remapping_now] = 1;
  }
  line(4); if (self[v::pad_remapping_now] == 1) sc_pad_wait();
  line(5); if (self[v::key_remapping_now] == 1) sc_key_wait();
}

// ---- pause menu: confirm actions ----

void LeaveRoomFromMenu(Instance& self) {
  self[v::paused] = 0;
  self[v::pause_button_stage] = 0;
  pause_particles(0);
  self[v::alarm][3] = 1;
  audio_pause_sync_group(global[v::bgm_sg]);
}

void ConfirmMainPage(Instance& self) {
  self[v::use_pb_stage] = self[v::pause_button_stage];
  if (InOverworld(self)) {
    if (self[v::use_pb_stage] == 1) self[v::use_pb_stage] = 2;
    else if (self[v::use_pb_stage] == 2) self[v::use_pb_stage] = 1;
  }
  const Value action = self[v::use_pb_stage];
  if (action == 0) {
    ResumeWithoutLatch(self);
  } else if (action == 1) {
    LeaveRoomFromMenu(self);
    if (InOverworld(self)) room_goto(kMenuRoom);
    else room_restart();
  } else if (action == 2) {
    EnterPage(self, 1);
  } else if (action == 3) {
    LeaveRoomFromMenu(self);
    if (self[v::room] == kShowcaseExitRoom || global[v::current_mode_played] == kArcadeMode || global[v::sys_showmode]) {
      if (global[v::current_mode_played] == kArcadeMode) global[v::arcade_to_menu] = 1;
      room_goto(kMenuRoom);
    } else {
      room_goto(kOverworldRoom);
    }
  }
}

void ConfirmSettingsList(Instance& self) {
  // The pages in list order; the console list skips KEYBOARD and VIDEO.
  constexpr int kDesktopPages[] = {2, 3, 4, 5, 6, 7};
  constexpr int kConsolePages[] = {2, 6, 4, 7};
  const Value row = self[v::pause_button_stage];
  const int lastPageRow = OnConsole() ? 3 : 5;
  for (int r = 0; r <= lastPageRow; ++r) {
    if (row != r) continue;
    const int page = OnConsole() ? kConsolePages[r] : kDesktopPages[r];
    if (page == 3) {
      // The keyboard page opens one frame late, through alarm 8.
      SpendLatch(self);
      self[v::alarm][8] = 1;
      self[v::pause_button_stage] = 0;
      MenuSound(kSoundEnter);
    } else {
      EnterPage(self, page);
    }
    return;
  }
  if (row == lastPageRow + 1) LeaveSettingsList(self);
}

void ConfirmKeyboardPage(Instance& self) {
  const Value row = self[v::pause_button_stage];
  if (row >= 2 && row <= 8) {
    // Mouse steering fixes the bank, minigun and roll keys.
    const bool fixed = global[v::sys_key_banktype] == 1 && (row == 4 || row == 5 || row == 6 || row == 8);
    if (!fixed) ArmKeyRebinding(self);
  } else if (row == 9) {
    self[v::alarm][4] = 1;
  } else if (row == 10) {
    event_user(3);
    ExitToSettingsList(self, 1);
  }
}

void ConfirmControllerPage(Instance& self) {
  const Value row = self[v::pause_button_stage];
  if (row >= 4 && row <= 8) {
    self[v::pad_remapping_now] = 2;
  } else if (row == 9) {
    self[v::alarm][5] = 1;
  } else if (row == 10) {
    event_user(2);
    ExitToSettingsList(self, SettingsRowOf(4));
  }
}

// BACK rows of pages 2, 5, 6 and 7 return to the list and store the settings.
void ConfirmBackRow(Instance& self, int page, int backRow) {
  if (self[v::pause_button_stage] != backRow) return;
  ExitToSettingsList(self, SettingsRowOf(page));
  event_user(4);
}

void ConfirmInput(Instance& self) {
  line(1); if (!ConfirmPressed() || Rebinding(self)) return;
  line(2); global[v::rumblePressT] = 0;
  line(3); if (self[v::pause_stage] == 0 && self[v::ii] == 1) ConfirmMainPage(self);
  line(20); if (self[v::pause_stage] == 1 && self[v::ii] == 1) ConfirmSettingsList(self);
  line(40); if (self[v::pause_stage] == 2 && self[v::ii] == 1) ConfirmBackRow(self, 2, 5);
  line(45); if (self[v::pause_stage] == 3) ConfirmKeyboardPage(self);
  line(60); if (self[v::pause_stage] == 4) ConfirmControllerPage(self);
  line(70); if (self[v::pause_stage] == 5 && self[v::ii] == 1) ConfirmBackRow(self, 5, 4);
  line(75); if (self[v::pause_stage] == 6 && self[v::ii] == 1) ConfirmBackRow(self, 6, 2);
  line(80); if (self[v::pause_stage] == 7 && self[v::ii] == 1) {
    if (self[v::pause_button_stage] == 7) event_user(7);
    else ConfirmBackRow(self, 7, 8);
  }
}

// ---- settings rows ----

void SettingsRows(Instance& self) {
  if (self[v::input_left] && !Rebinding(self)) settings_changes::ChangeRow(self, -1);
  if (self[v::input_right] && !Rebinding(self)) settings_changes::ChangeRow(self, 1);
}

// ---- highlight bar ----

// The bar halves its distance to the selected row every frame.
void HighlightOffset(Instance& self) {
  self[v::y_off] = global[v::gui_720p] ? 34 : 18;
  self[v::pause_button_ymodnew] = self[v::y_off] * self[v::pause_button_stage];
  const Value target = self[v::pause_button_ymodnew];
  if (target > self[v::pause_button_ymod]) self[v::pause_button_ymod] += (target - self[v::pause_button_ymod]) / 2;
  if (target < self[v::pause_button_ymod]) self[v::pause_button_ymod] -= (self[v::pause_button_ymod] - target) / 2;
}

// ---- mission music ----

void ArcadeMusicLevel(Instance& self) {
  global[v::bgm_level] = 1.5;
  const bool arcade = instance_exists(ob_infinitegamecontroller);
  if ((instance_exists(ob_player) && ob_player[v::hp] <= 20) || (arcade && ob_infinitegamecontroller[v::wave] >= 10)) {
    global[v::bgm_level] = 2;
  }
  if (arcade && (ob_infinitegamecontroller[v::wave] % 5 == 0 || ob_infinitegamecontroller[v::wave] >= 15)) {
    global[v::bgm_level] = 3;
  }
  if (arcade && ob_infinitegamecontroller[v::freeze]) {
    global[v::bgm_pause_volmod] = 0.25;
    global[v::bgm_level] = 2;
  } else if (self[v::paused] == 1) {
    global[v::bgm_pause_volmod] = 0.1;
    global[v::bgm_level] = 2;
  } else {
    global[v::bgm_pause_volmod] = 1;
  }
}

struct ChannelTargets {
  double level;
  double channel[4];
};
constexpr ChannelTargets kChannelTargets[] = {
    {0, {0, 0, 0, 0}},       {1, {1, 0, 0, 0}}, {1.5, {1, 1, 0, 0}}, {2, {1, 1, 0, 0.8}},
    {3, {1, 1, 0.8, 0.8}}, {4, {1, 0, 1, 1}}, {5, {1, 0.8, 1, 1}},
};
constexpr Slot kChannelSlots[] = {v::channel_01, v::channel_02, v::channel_03, v::channel_04};

void ChannelTargetsFromLevel(Instance& self) {
  for (const ChannelTargets& targets : kChannelTargets) {
    if (global[v::bgm_level] != targets.level) continue;
    for (int n = 0; n < 4; ++n) self[kChannelSlots[n]] = targets.channel[n];
  }
}

void FadeChannels(Instance& self) {
  constexpr double kStep = 0.005;
  for (int n = 0; n < 4; ++n) {
    const Value target = self[kChannelSlots[n]];
    if (target > global[v::bgm_channel_volmod][n]) {
      global[v::bgm_channel_volmod][n] = clamp(global[v::bgm_channel_volmod][n] + kStep, 0, 1);
    }
    if (target < global[v::bgm_channel_volmod][n]) {
      global[v::bgm_channel_volmod][n] = clamp(global[v::bgm_channel_volmod][n] - kStep, 0, 1);
    }
  }
}

void SetChannelGains(Instance& self) {
  const Value pause = global[v::bgm_pause_volmod], volume = global[v::sys_bgm_volume], won = global[v::bgm_won_mod];
  const Value hit = global[v::bgm_hit_mod], laser = global[v::sfx_volume_lasermute];
  const Value base = 0.75 * self[v::boss_vol];
  const Value recovered = clamp(hit, 0, 1);
  const Value gains[4] = {
      base * clamp(laser, 0.9, 1) * volume * pause * global[v::bgm_channel_volmod][0] * (won + abs(1 - hit) * 0.5),
      base * clamp(laser, 0.8, 1) * volume * pause * pause * global[v::bgm_channel_volmod][1] * won * recovered,
      base * clamp(laser, 0.3, 1) * volume * pause * pause * global[v::bgm_channel_volmod][2] * won * recovered,
      base * laser * volume * pause * pause * global[v::bgm_channel_volmod][3] * won * recovered,
  };
  for (int n = 0; n < 4; ++n) audio_sound_gain(global[v::bgm_channel_track][n], gains[n], 0);
}

void MissionMusicMixing(Instance& self) {
  line(1); global[v::bgm_pause_volmod] = self[v::paused] != 1 ? 1 : 0.1;
  line(2); if (global[v::current_mode_played] == kArcadeMode) ArcadeMusicLevel(self);
  line(20); ChannelTargetsFromLevel(self);
  line(50); FadeChannels(self);
  line(60); global[v::bgm_hit_mod] = lerp(global[v::bgm_hit_mod], 1, 0.008);
  line(61); global[v::bgm_takeoff_mod] = lerp(global[v::bgm_takeoff_mod], 1 - global[v::mission_started_lock], 0.25);
  // The mission music waits for the black knight to wake, outside the arcade.
  line(62); self[v::boss_vol] = 1;
  if (instance_exists(ob_boss_parent) && instance_exists(ob_blackknight) &&
      global[v::current_mode_played] != kArcadeMode && !ob_blackknight[v::boss_activated]) {
    self[v::boss_vol] = 0;
  }
  line(66); audio_falloff_set_model(kFalloffLinearDistance);
  line(67); SetChannelGains(self);
}

// ---- overworld music and the end of the step ----

constexpr int kTakeOffRoom = 2, kCarrierRoomA = 6, kCarrierRoomB = 7, kBriefingRoom = 10;
constexpr int kCarrierAmbience = 36;

struct OverworldMix {
  double channel[3];
  double fadeMs;
};
constexpr OverworldMix kOverworldMixes[] = {{{0, 0, 0}, 60}, {{0.75, 0.75, 0}, 190}, {{0.75, 0, 0.75}, 190}};

void OverworldGains(Instance& self) {
  global[v::ow_pause_vol] = 1;
  if (self[v::paused]) global[v::ow_pause_vol] = 0.3;
  const Value level = global[v::sys_bgm_volume] * global[v::bgm_takeoff_mod] * global[v::ow_pause_vol];
  for (int mix = 0; mix < 3; ++mix) {
    if (global[v::bgm_ow_level] != mix) continue;
    for (int n = 0; n < 3; ++n) {
      audio_sound_gain(global[v::bgm_ow_channel_track][n], kOverworldMixes[mix].channel[n] * level,
                       kOverworldMixes[mix].fadeMs);
    }
  }
}

void OverworldLevelForNextFrame(Instance& self) {
  const Value room = self[v::room];
  if (room != kOverworldRoom && room != kTakeOffRoom) {
    audio_pause_sync_group(global[v::bgm_ow_sg]);
    global[v::bgm_ow_level] = 0;
  }
  if (room == kTakeOffRoom) global[v::bgm_ow_level] = 1;
  if (room == kOverworldRoom) {
    global[v::bgm_ow_level] = 2;
    if (instance_exists(ob_ow_gui) && ob_ow_gui[v::navigation]) global[v::bgm_ow_level] = 1;
    if (self[v::paused]) global[v::bgm_ow_level] = 1;
  }
}

// The carrier rooms' ambience loops while they run and stops once they are
// left, so it does not go on under every later room.
void CarrierAmbience(Instance& self) {
  const Value room = self[v::room];
  if (room == kCarrierRoomA || room == kCarrierRoomB) {
    if (!audio_is_playing(kCarrierAmbience)) {
      audio_play_sound(kCarrierAmbience, 0, 1);
      audio_sound_gain(kCarrierAmbience, 0, 0);
    }
    audio_sound_gain(kCarrierAmbience, global[v::sys_bgm_volume], 0);
  } else if (audio_is_playing(kCarrierAmbience)) {
    audio_stop_sound(kCarrierAmbience);
  }
}

void EndOfStep(Instance& self) {
  line(1); OverworldGains(self);
  line(10); OverworldLevelForNextFrame(self);
  line(20); CarrierAmbience(self);
  line(30); if (!self[v::paused]) global[v::sfx_volume_lasermute] = lerp(global[v::sfx_volume_lasermute], 1, 0.03);
  if (self[v::room] == kOverworldRoom || self[v::room] == kBriefingRoom) global[v::sfx_volume_lasermute] = 1;
  line(32); global[v::sys_menu_volume] = global[v::sys_sfx_volume_main];
  line(33); if (global[v::gog_achievements]) gog_update();
}

}  // namespace

GAME_EVENT(ob_system, Step, 0) {
  line(1); PerFrameRules(self);
  line(90); game::developer_commands::DeveloperCommands(self);
  line(100); PauseToggle(self);
  line(200); if (self[v::paused] == 1) {
    MenuFrameRules(self);
    RebindingCancel(self);
    ConfirmInput(self);
    RebindingWaits(self);
    SettingsRows(self);
  }
  line(300); HighlightOffset(self);
  line(310); MissionMusicMixing(self);
  line(400); EndOfStep(self);
}

// The jet's loadout at creation: the secondary weapon's reload factor, the
// modules one by one (each with its plain value set just before its test),
// the arcade mode's weapon entries, the gun type with its sprite and
// handling tables, a custom sprite, and the in-mission hint a stuck player
// gets on the third attempt in a row.
#pragma once

#include "game/objects/ob_player/JetCommon.h"

namespace game::jet {

inline constexpr int kArcadeMode = 2, kNoSpecialWeapon = 999;

// The game mode; a room entered before the menus have chosen one (a test
// room, a direct start) plays the story mode.
inline Value CurrentMode() {
  const Value mode = global[v::current_mode_played];
  return IsNumber(mode) ? mode : Value(0);
}

// An entry of a save-slot table (a row per item, a column per game mode),
// or `missing` while the menus have not filled the table.
inline Value LoadoutEntry(Slot table, const Value& row, const Value& missing) {
  Value entries = global[table];
  if (!(is_array(entries) > 0.5)) return missing;
  if (row < 0) {
    if (!(array_length_1d(entries) > CurrentMode())) return missing;
    return entries[CurrentMode()];
  }
  if (!(array_height_2d(entries) > row)) return missing;
  return entries[row][CurrentMode()];
}

// The special weapon; a jet without a loadout carries the first one.
inline Value SpecialWeapon() { return LoadoutEntry(v::weapon, -1, 0); }

// An entry of one of the jet's per-weapon tables; a weapon the jet has no
// entry for charges nothing (0).
inline Value WeaponEntry(Instance& self, Slot table, const Value& w) {
  Value entries = self[table];
  if (!(w >= 0) || !(is_array(entries) > 0.5) || !(array_length_1d(entries) > w)) return 0;
  return entries[w];
}

inline bool ModuleEquipped(int module) { return LoadoutEntry(v::s_module_state, module, 0) == 3; }

inline void SecondaryReloadFactor(Instance& self) {
  const Value secondary = LoadoutEntry(v::secondary, -1, 0);
  self[v::rocket_cooling_ratio] = 1;
  if (secondary == 2) self[v::rocket_cooling_ratio] = 1.1;
  if (secondary == 3) self[v::rocket_cooling_ratio] = 0.6;
  if (secondary == 4) self[v::rocket_cooling_ratio] = 0.8;
  self[v::rocket_cooling_mod] = 1;
}

inline void AimModules(Instance& self) {
  self[v::draw_railgun_aim] = 0;
  self[v::railgun_aim_id] = kNoInstance;
  for (Slot slot : {v::r_aim_x, v::r_aim_y, v::r_aim_angle, v::r_aim_alpha, v::precise_aim}) self[slot] = 0;
  self[v::aim_ahead_dist] = 9;
  self[v::unguided_speed_mod] = 1;
  self[v::unguided_range] = 1;
  self[v::homing_angle_mod] = 1;
  if (ModuleEquipped(6)) {
    self[v::homing_angle_mod] = 1.1;
    self[v::proxy_range] = 1.2;
    self[v::precise_aim] = 1;
    self[v::unguided_range] = 1.2;
    self[v::unguided_speed_mod] = 1.6;
  }
}

inline void GunModules(Instance& self) {
  self[v::dash_module] = ModuleEquipped(7) ? 1 : 0;
  self[v::rodammo] = 0;
  if (ModuleEquipped(9)) {
    self[v::minigun_bullet_speed] += 2;
    self[v::minigun_damage] *= 0.8;
    self[v::minigun_lifetime] = 24;
    self[v::minigun_reload_time_basic] *= 0.5;
    self[v::minigun_reload_time] = self[v::minigun_reload_time_basic];
    self[v::minigun_degrad_rate] *= 0.8;
    self[v::minigun_spread] += 6;
    self[v::rodammo] = 1;
  }
  self[v::bank_aroll_multi_ace] = 1;
  if (ModuleEquipped(11)) {
    self[v::minigun_degrad_rate] *= 0.6;
    global[v::player_hp_max] = 1;
    self[v::hp] = global[v::player_hp_max];
    self[v::bank_aroll_multi_ace] = 1.12;
    self[v::minigun_damage] *= 1.1;
    self[v::minigun_reload_time_basic] *= 0.95;
    self[v::minigun_reload_time] = self[v::minigun_reload_time_basic];
    self[v::max_speed_aftrbrn] *= 1.125;
  }
}

inline void ApplyModules(Instance& self) {
  SecondaryReloadFactor(self);
  if (ModuleEquipped(3)) {
    self[v::burst_damage_mod] = 150;
    self[v::aftrbrn_overheat_mod] *= 0.75;
    self[v::max_speed_aftrbrn] *= 1.02;
  }
  if (ModuleEquipped(2)) instance_create(self[v::x], self[v::y], ob_mod_shield);
  if (ModuleEquipped(4)) {
    self[v::player_charge_mult] = 1.4;
    self[v::player_charge_reload_mult] = 1.22;
  }
  global[v::hack_module] = ModuleEquipped(13) ? 1 : 0;
  AimModules(self);
  GunModules(self);
  self[v::evade_timer] = -1;
  self[v::evade_popup_enabled] = ModuleEquipped(1) ? 1 : 0;
  self[v::evade_sound_lock] = 0;
  self[v::stalling] = 0;
  self[v::stall_limit] = 200;
  const Value room = self[v::room];
  self[v::stall_mod] = ModuleEquipped(0) || room == 64 || room == 65 || room == 55 ? 1 : 0;
  self[v::kickback] = 0;
  if (ModuleEquipped(8)) {
    self[v::kickback] = 1;
    self[v::minigun_bullet_speed] += 2;
    self[v::minigun_spread] += 1;
  }
  global[v::autoroll] = 0;
  if (ModuleEquipped(5)) {
    global[v::autoroll] = 1;
    self[v::aftrbrn_overheat_mod] *= 1.25;
  }
  self[v::hack_rockets] = ModuleEquipped(10) ? 1 : 0;
  self[v::spreadshot] = ModuleEquipped(15) ? 1 : 0;
  self[v::overheat_blast] = ModuleEquipped(14) ? 1 : 0;
  self[v::overcharge] = ModuleEquipped(12) ? 1 : 0;
  self[v::overcharge_t] = 0;
  self[v::overcharge_num] = 0;
  self[v::overcharge_max] = 6;
  self[v::overcharge_freq] = 15;
  self[v::stormeye] = 0;
  if (ModuleEquipped(16)) {
    self[v::stormeye] = 1;
    self[v::storm_distance] = ModuleEquipped(6) ? 128 : 64;
  }
  self[v::alt_super] = ModuleEquipped(17) ? 1 : 0;
}

inline void ApplyArcadeMode(Instance& self) {
  self[v::mg_spreadshot_shots] = 0;
  self[v::mg_spreadshot_default] = 0;
  if (CurrentMode() != kArcadeMode) return;
  self[v::player_charge_reload_mult] = 1;
  for (Slot table : {v::weapon_power_max, v::weapon_stages_max, v::weapon_reload_time, v::whud_frames_amount}) {
    self[table][kNoSpecialWeapon] = 5;
  }
}

struct GunTypeRow {
  int sprite;  // -1 keeps the object's own
  int trailAnchor;
  double reload, repeat, thrustSpeed, afterburnSpeed, acceleration, bankSpeed, bankSpeedBoost;
};
inline constexpr GunTypeRow kGunTypes[4] = {
    {-1, 12, 1, 1, 1, 1, 1, 1, 1},
    {1, 9, 1, 4, 0.9, 1.25, 1.25, 1.25, 0.6},
    {3, 2, 2, 1, 1.1, 1, 1.2, 0.95, 0.85},
    {2, 3, 4, 1, 1.15, 1.15, 0.84, 1.1, 1.1},
};

inline void ApplyGunType(Instance& self) {
  const Value character = global[v::arcade_character];
  self[v::gun_type] = CurrentMode() == kArcadeMode && IsNumber(character) ? character : Value(0);
  const Value type = self[v::gun_type];
  self[v::sl_forward] = 12;
  for (int g = 1; g < 4; ++g) {
    if (type != g) continue;
    self[v::sl_forward] = kGunTypes[g].trailAnchor;
    self[v::sprite_index] = kGunTypes[g].sprite;
  }
  self[v::sprite_default] = self[v::sprite_index];
  self[v::sprite_roll] = self[v::sprite_index];
  for (int g = 0; g < 4; ++g) {
    const GunTypeRow& row = kGunTypes[g];
    self[v::gun_reload_multiplier][g] = row.reload;
    self[v::gun_repeat][g] = row.repeat;
    self[v::player_thrust_speed][g] = row.thrustSpeed;
    self[v::player_afterburn_speed][g] = row.afterburnSpeed;
    self[v::player_acceleration][g] = row.acceleration;
    self[v::player_bank_speed][g] = row.bankSpeed;
    self[v::player_bank_speed_boost][g] = row.bankSpeedBoost;
  }
}

inline void ApplyCustomSprite(Instance& self) {
  if (global[v::custom_player] == 1) {
    self[v::sprite_index] = global[v::custom_sprite];
    self[v::sprite_default] = global[v::custom_sprite];
    self[v::sprite_roll] = global[v::custom_sprite];
  }
  self[v::mask_index] = kJetMask;
}

// The hints in the order they are offered: the statistic that shows the
// player has not used the manoeuvre, the run flag, the story entry, the sheet.
struct Hint {
  Slot statistic, runFlag;
  int storyEntry;
  const char* sheet;
};

inline bool HintEligible() {
  const Value mission = global[v::current_mission_played];
  return global[v::stat_retries] == 2 && CurrentMode() != kArcadeMode && !global[v::newgameplus] && mission != 50 &&
         mission != 10 && mission != 6 && mission != 0 && global[v::mission_order_unlocked_num] < 20;
}

inline void ChooseHintDialogue(Instance& self) {
  const Hint hints[] = {
      {v::total_stat_rolls, v::igh_evasion, 13, "Dialogue/Ingame/evasion_hint.csv"},
      {v::total_stat_weapon, v::igh_rocket, 14, "Dialogue/Ingame/rocket_hint.csv"},
      {v::total_stat_weapon_charged, v::igh_special, 15, "Dialogue/Ingame/special_hint.csv"},
  };
  if (!HintEligible()) return;
  self[v::dia] = "";
  for (const Hint& hint : hints) {
    if (global[hint.statistic] <= 2 && !global[hint.runFlag] &&
        LoadoutEntry(v::story_dialogue, hint.storyEntry, 0) == 0) {
      self[v::dia] = hint.sheet;
      global[hint.runFlag] = 1;
      global[v::dialogue_ingame_queue] = int64_t(hint.storyEntry);
      break;
    }
  }
  if (self[v::dia] != "") sc_run_ingame_dialogue(self[v::dia], 0, -1);
}

}  // namespace game::jet

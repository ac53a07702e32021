// ob_player, Create: every variable of the jet gets its starting value, the
// mission statistics start from zero, the start banner and the danger
// controller are made, and the loadout (secondary weapon, modules, game
// mode, gun type, custom sprite) shapes the jet. Later steps overwrite
// earlier ones, so the order below is part of the behaviour.
#include "game/objects/ob_player/JetCommon.h"
#include "game/objects/ob_player/Loadout.h"

namespace {

using namespace game;

constexpr int kCrashDebrisSprite = 15, kBurstSprite = 344;
constexpr int kLineDist[16] = {1, 5, 7, 11, 14, 12, 7, 6, -2, -6, -8, -11, -14, -11, -8, -6};
constexpr int kLineDist2[16] = {2, 5, 7, 14, 16, 13, 8, 5, -1, -9, -11, -14, -15, -13, -11, -6};
constexpr int kWeaponPowerMax[6] = {240, 260, 260, 240, 280, 240};
constexpr int kWeaponStagesMax[6] = {6, 3, 2, 2, 10, 2};
constexpr int kWeaponReloadTime[6] = {6, 5, 4, 4, 5, 5};

void StartSequence(Instance& self) {
  self[v::start_below] = 0;
  self[v::below_rotation] = 11;
  self[v::y_default_pos] = self[v::y];
  self[v::y] = self[v::y_default_pos] + 500;
  self[v::cam_compensate] = self[v::y_default_pos] - self[v::y];
  self[v::intro_sound_countdown] = -100;
  self[v::started] = 0;
  self[v::started_timer] = 0;
  self[v::started_timer_max] = 40;
  // Entering the room just left, outside arcade mode, is a retry: a longer
  // last stage and no countdown.
  if (self[v::room] == global[v::last_room] && global[v::current_mode_played] != 2) {
    self[v::started_timer_max_final] = 75;
    self[v::countdown_wait] = -1;
  } else {
    self[v::started_timer_max_final] = self[v::started_timer_max];
    self[v::countdown_wait] = 60;
  }
  for (Slot slot : {v::starts_with_inmission, v::start_control_t, v::skip_countdown, v::cutscene_checked,
                    v::cutscene_timer, v::cutscene_slowmo, v::started_stage, v::flytoclouds, v::final_cutscene,
                    v::finalscene_done, v::burn_index, v::burn_index_off, v::burn_stage}) {
    self[slot] = 0;
  }
  self[v::cutscene] = "";
  self[v::cutscene_twin_time] = 150;
}

void HealthAndTrails(Instance& self) {
  self[v::outro] = 0;
  self[v::outroTimer] = 120;
  self[v::invincible] = 0;
  self[v::sprite_crash0] = kCrashDebrisSprite;
  self[v::burst_type] = kBurstSprite;
  global[v::player_hp_max] = 30;
  self[v::hp] = global[v::player_hp_max];
  self[v::dead] = 0;
  self[v::hit] = 0;
  self[v::hit_lock] = 0;
  global[v::player_hp_finished] = 0;
  self[v::hp_finishlock] = 0;
  self[v::sonic_use_alpha] = 0;
  self[v::sonic_alpha] = 0.15;
  self[v::sonic_col1] = 16777215;
  self[v::sonic_col2] = 0;
  self[v::sonic_w] = 26;
  self[v::sonic_len] = 48;
  self[v::sonic_ang_avg] = 20;
  self[v::sonic_ang_add] = 30;
  for (int i = 0; i < 16; ++i) {
    self[v::line_dist][i] = kLineDist[i];
    self[v::line_dist2][i] = kLineDist2[i];
  }
  self[v::linecount] = 12;
  self[v::linew1] = 0;
  self[v::linew2] = 0;
  for (Slot list : {v::a_linelist, v::a_linelist2}) {
    for (self[v::i] = 0; self[v::i] < self[v::linecount]; self[v::i] += 1) {
      self[list][self[v::i]][0] = self[v::x];
      self[list][self[v::i]][1] = self[v::y];
    }
  }
}

void FlightValues(Instance& self) {
  self[v::should_explode] = 1;
  self[v::hit_flash] = 1;
  self[v::boss_hit_timer] = 0;
  self[v::nerability_mode] = 0;
  self[v::nerability_time] = 0;
  self[v::nerability_time_max] = 20;
  self[v::nerab_merge] = 1;
  self[v::nerab_merge_time] = 3;
  self[v::init_movement] = 1;
  self[v::force_thrust] = 0;
  self[v::force_thrust_max] = 5;
  self[v::max_thrust_boost] = 0.12;
  self[v::max_thrust_boost_aftrbrn] = 0.2;
  self[v::thrust_boost] = self[v::max_thrust_boost];
  self[v::max_speed_thrust] = 7;
  self[v::max_speed_aftrbrn] = 10;
  self[v::max_speed] = self[v::max_speed_thrust];
  self[v::max_bank_spd] = 3.4;
  self[v::max_bank_spd_aftrbrn] = 4.2;
  self[v::bank_spd] = self[v::max_bank_spd];
  self[v::bank_aroll_multi] = 1;
  self[v::bank_aroll_multi_ace] = 1;
  self[v::bank_kickback_mult] = 1;
  for (Slot slot : {v::thrust_toggle, v::afterburn_toggle, v::minigun_toggle, v::toggle_release_now,
                    v::toggle_press_now}) {
    self[slot] = 0;
  }
  self[v::gravity_scroll_compensate] = 1;
  self[v::kickback] = 0;
  self[v::snd_freefall_gain_mod] = 1;
  self[v::snd_thrust_soundlock] = 0;
  self[v::snd_engine_idle_mult] = 0.5;
  // Afterburner.
  self[v::aftrbrn_mode] = 0;
  self[v::aftrbrn_overheat] = 0;
  self[v::aftrbrn_overheat_max] = 180;
  self[v::aftrbrn_overheat_mod] = 1;
  self[v::aftrbrn_overheat_cm] = 1;
  self[v::aftrbrn_lock] = 0;
  self[v::aftrbrn_overheat_indexgui] = 0;
  self[v::afterburn_boost] = 0;
  self[v::afterburn_img] = 0;
  self[v::afterburn_angle] = 0;
  self[v::burst_damage_mod] = 80;
  self[v::burst_damage_speed_m] = 1;
  self[v::snd_aft_soundlock] = 0;
}

void RollValues(Instance& self) {
  self[v::roll_input] = -1;
  self[v::roll_input_buffer_press] = 10;
  self[v::roll_input_buffer_hold] = 2;
  self[v::roll_mode] = 0;
  self[v::rl] = 0;
  self[v::roll_prog] = 0;
  self[v::roll_time] = 7;
  self[v::roll_time_dash] = 25;
  self[v::roll_cooldown] = 0;
  self[v::roll_cooldown_time_default] = 45;
  self[v::roll_cooldown_time] = 45;
  self[v::roll_cooldown_time_evadebonus] = 55;
  self[v::roll_chain] = 20;
  self[v::roll_chain_max] = 2;
  self[v::roll_chain_cooldown] = self[v::roll_chain_max];
  self[v::roll_forced] = 0;
  self[v::roll_was_forced] = 0;
  self[v::do_dash] = 0;
  self[v::dash_invinci_timer] = -1;
  self[v::spawn_dash_trail] = 0;
  self[v::afterburn_dash_delay] = -10;
  self[v::firerateboost_cooldown] = 0;
}

void GunValues(Instance& self) {
  self[v::gun_type] = 0;
  self[v::fire_input] = 0;
  self[v::minigun_reload] = 0;
  self[v::minigun_reload_time] = 4;
  self[v::minigun_reload_time_basic] = 4;
  self[v::use_minigun_reload_time] = 4;
  self[v::minigun_degrad_rate] = 1;
  self[v::minigun_bullet_speed] = 11;
  self[v::minigun_damage] = 8;
  self[v::start_minigun_damage] = self[v::minigun_damage];
  self[v::minigun_lifetime] = 180;
  self[v::minigun_spread] = 0;
  self[v::minigun_force] = 0.16;
  self[v::mf_can] = 0;
  self[v::mgt] = 0;
  self[v::fire_kick] = 0;
  self[v::mg_spreadshot_shots] = 0;
  self[v::mg_spreadshot_default] = 0;
  self[v::storm_distance] = 64;
}

void SecondaryValues(Instance& self) {
  self[v::rocket_cooldown] = 0;
  self[v::rocket_cooldown_default] = 3;
  for (self[v::i] = 0; self[v::i] < 4; self[v::i] += 1) self[v::rocket_reload_timer][self[v::i]] = 0;
  self[v::rocket_reload_timer_default] = 360;
  self[v::rocket_number] = 0;
  self[v::rocket_avalable] = 1;
  self[v::rocket_cooling_ratio] = 1;
  self[v::rocket_cooling_mod] = 1;
  self[v::rl_pitch] = 1;
  self[v::rl_pitch_timer_max] = 120;
  self[v::rl_pitch_timer] = self[v::rl_pitch_timer_max];
  self[v::homing_angle_mod] = 1;
  self[v::proxy_range] = 1;
  self[v::proxy_detonation_r] = 0.8;
  self[v::hive_angle_forced] = 0;
  // Special (charge) weapon.
  self[v::weapon_threshold] = 20;
  self[v::weapon_holdtimer] = 0;
  self[v::weapon_false_timer] = 0;
  self[v::weapon_firemain] = 0;
  self[v::weapon_firesub] = 0;
  self[v::weapon_power] = 0;
  self[v::weapon_input] = 0;
  self[v::player_charge_mult] = 1;
  self[v::player_charge_reload_mult] = 1;
  self[v::charge_reload_timer] = 0;
  self[v::charge_reload_timer_max] = 0;
  self[v::sfx_laser_cutoff] = 0;
  self[v::dead_sound_i] = 1;
  self[v::snd_explosion] = choose(global[v::so_explosion00], global[v::so_explosion01], global[v::so_explosion02],
                                  global[v::so_explosion03], global[v::so_explosion05]);
}

void DrawingValues(Instance& self) {
  self[v::image_speed] = 0;
  self[v::img_index_use] = 0;
  self[v::lastFrameChange] = 0;
  self[v::changedFrameDir] = 1;
  self[v::glow_r] = 0;
  self[v::smokeT] = 0;
  self[v::spawnSmoke] = 0;
  self[v::smokeActive] = 0;
  self[v::disable_smoke_step] = 0;
  self[v::alt_super] = 0;
  // Afterimages: only the flag column of the later rows is set until the
  // afterimage code records them.
  self[v::amount] = 15;
  self[v::step] = 1;
  self[v::array_step] = self[v::step];
  self[v::alpha_m] = 0;
  for (self[v::iii] = 0; self[v::iii] < self[v::amount] + 1; self[v::iii] += 1) {
    self[v::draw_array][self[v::iii]][4] = 1;
  }
  self[v::draw_array][0][0] = self[v::image_index];
  self[v::draw_array][0][1] = self[v::x];
  self[v::draw_array][0][2] = self[v::y];
  self[v::draw_array][0][3] = self[v::image_angle];
  self[v::draw_array][0][4] = 1;
}

void SpecialWeaponTables(Instance& self) {
  self[v::score_evade_bonus] = 50;
  self[v::megaburst_clock] = 0;
  for (int w = 0; w < 6; ++w) {
    self[v::weapon_power_max][w] = kWeaponPowerMax[w];
    self[v::weapon_stages_max][w] = kWeaponStagesMax[w];
    self[v::weapon_reload_time][w] = kWeaponReloadTime[w];
    self[v::whud_frames_amount][w] = 47;
  }
  for (Slot slot : {v::shielddrone_count, v::shielddrone_angle, v::shielddrone_angle_step, v::shield_drone_ang,
                    v::shield_drone_dist, v::shield_img1, v::shield_img2}) {
    self[slot] = 0;
  }
  self[v::shield_drone_list] = ds_list_create();
}

void ResetMissionStatistics(Instance& self) {
  for (Slot stat : {v::s_stat_shots_fired, v::s_stat_shots_hit, v::s_stat_evasions, v::s_stat_evasions_perfect,
                    v::s_stat_boostkills, v::s_stat_dashcuts, v::s_stat_charge_time_overall,
                    v::s_stat_charge_time_exact, v::s_stat_rocketsshot, v::s_stat_airshots, v::s_stat_kills,
                    v::s_stat_bosskills, v::s_stat_friendliesdead}) {
    global[stat] = 0;
  }
  self[v::stat_time_timer] = 0;
  global[v::show_unlock] = 0;
  // The arcade controller makes these lists; before it has, there is
  // nothing to clear.
  for (Slot list : {v::arcade_upgrade_stack, v::arcade_upgrade_color}) {
    if (jet::IsNumber(global[list])) ds_list_clear(global[list]);
  }
}

// A mission room entered before the controller has read the settings (a
// room started directly, a test) still flies: each setting the jet reads
// and nobody has set yet gets a neutral value (silent, no key bound, no
// damage scaling; -1 is no key, where 0 would read as "no key is down").
// A setting already made is never touched.
void NeutralSettings() {
  const struct {
    Slot setting;
    double value;
  } numbers[] = {{v::sys_sfx_volume, 0},  {v::sys_bgm_volume, 0},  {v::sys_menu_volume, 0},  {v::key_thrust, -1},
                 {v::key_aftrbrn, -1},     {v::key_roll, -1},        {v::key_minigun, -1},      {v::key_weapon, -1},
                 {v::key_weaponalt, -1},   {v::key_bankleft, -1},    {v::key_bankright, -1},    {v::pad_thrust, -1},
                 {v::pad_aftrbrn, -1},     {v::pad_roll, -1},        {v::pad_minigun, -1},      {v::pad_weapon, -1},
                 {v::gamepadID, 0},       {v::sys_pad_deadzone, 0.2}, {v::ac_damage_factor, 1}, {v::ac_delay_damage, 0},
                 {v::wview, 0},           {v::sys_key_banktype, 0}, {v::sys_pad_banktype, 0}, {v::sys_mouse_relative, 0}};
  for (const auto& entry : numbers) {
    if (!jet::IsNumber(global[entry.setting])) global[entry.setting] = entry.value;
  }
  if (Value(global[v::controller]).Kind() != KIND_STRING) global[v::controller] = "keyboard";
}

}  // namespace

GAME_EVENT(ob_player, Create, 0) {
  NeutralSettings();
  sc_weapons();
  line(2); jet::ChooseHintDialogue(self);
  line(3); self[v::prev_angle] = self[v::image_angle];
  for (Slot tip : jet::kTipFlags) self[tip] = 0;
  self[v::tutorial_perfect_evasion] = 0;
  line(4); StartSequence(self);
  line(7); instance_create(self[v::x], self[v::y], ob_started_gui);
  line(8); HealthAndTrails(self);
  line(11); FlightValues(self);
  RollValues(self);
  GunValues(self);
  SecondaryValues(self);
  line(12); instance_create(self[v::x], self[v::y], ob_dangercontrol);
  DrawingValues(self);
  line(14); SpecialWeaponTables(self);
  line(15); jet::ApplyModules(self);
  line(16); ResetMissionStatistics(self);
  line(17); jet::ApplyArcadeMode(self);
  line(18); if (global[v::sys_debug] == 1 && global[v::cheat_godmode]) self[v::hp] = 99999999;
  line(19); self[v::last_damage_source] = "generic";
  self[v::damage_source] = "player";
  global[v::last_hit_source] = "generic";
  self[v::delay_damage] = 0;
  self[v::delay_damage_timer] = 0;
  line(20); if (jet::IsNumber(global[v::elite_spawn_chance_default])) {
    global[v::elite_spawn_chance] = global[v::elite_spawn_chance_default] / 2;
  }
  self[v::mpdir] = 0;
  self[v::intro_engine_sound_timer] = 60;
  global[v::black_knight_hacked] = 0;
  self[v::aim_line_alpha] = 0;
  global[v::arcade_timer_frames] = 0;
  line(21); jet::ApplyGunType(self);
  line(22); jet::ApplyCustomSprite(self);
  line(23); self[v::ftwr_gain] = 0;
  // The flame loop's pitch rests at 0.5; a first flame shot raises it from
  // there (left unset, the first raise would stop the game).
  self[v::ftwr_pitch] = 0.5;
}

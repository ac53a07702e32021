// Damage to the jet: contact with a body or beam (through the damage rule),
// the reaction to a hit taken this frame, the invulnerability that follows
// and the death once the health is spent.
#pragma once

#include "game/objects/ob_player/JetCommon.h"

namespace game::jet {

// ---------------------------------------------------------------------------
// Contact damage: every damaging contact runs one guard and differs only in
// a few values, one row per body (or beam) the jet can fly into.

struct ContactRow {
  enum class Harm { kAlways, kWhileIntact, kWhileFiring };
  bool autoroll = true;  // the auto-roll rule may dodge the contact
  int cooldown = 50;     // steps the contact guard then stays shut; 0: none
  double damage = 10;
  double newGamePlusDamage = 0;  // above 0: the damage in a new game plus
  Harm harm = Harm::kAlways;     // intact: a wrecked body (`destroyed`) is harmless;
                                 // firing: a beam hurts in its firing stage, by its own damage
  const char* source = "collision";
};

// Row n of the table is kContactRows[n - 1]; each body object is bound to one
// row by its collision event.
inline constexpr ContactRow kContactRows[] = {
    /* 1 */ {.cooldown = 30},
    /* 2 */ {.damage = 5, .newGamePlusDamage = 10},
    /* 3 */ {.cooldown = 30, .harm = ContactRow::Harm::kWhileIntact},
    /* 4 */ {},
    /* 5 */ {},
    /* 6 */ {.cooldown = 0},
    /* 7 */ {.autoroll = false},
    /* 8 */ {},
    /* 9 */ {.damage = 5},
    /* 10 */ {.damage = 5},
    /* 11 */ {.damage = 5},
    /* 12 */ {.harm = ContactRow::Harm::kWhileFiring, .source = "laser"},
    /* 13 */ {},
    /* 14 */ {},
};

inline bool ContactCanHarm(Instance& self, Instance& other, const ContactRow& row) {
  if (!(self[v::roll_mode] == 0 && self[v::nerability_mode] == 0 && self[v::boss_hit_timer] < 0 &&
        self[v::dash_invinci_timer] < 0)) {
    return false;
  }
  switch (row.harm) {
    case ContactRow::Harm::kWhileIntact: return !other[v::destroyed];
    case ContactRow::Harm::kWhileFiring: return other[v::stage] == 1;
    case ContactRow::Harm::kAlways: break;
  }
  return true;
}

inline Value ContactDamageAmount(Instance& other, const ContactRow& row) {
  if (row.harm == ContactRow::Harm::kWhileFiring) return other[v::dmg];
  if (row.newGamePlusDamage > 0 && global[v::newgameplus]) return row.newGamePlusDamage;
  return row.damage;
}

// `other` is the body or beam the jet overlaps this step.
inline void ContactDamage(Instance& self, Instance& other, int rowNumber) {
  const ContactRow& row = kContactRows[rowNumber - 1];
  if (row.autoroll) sc_check_autoroll_self();
  if (!ContactCanHarm(self, other, row)) return;
  if (row.cooldown > 0) self[v::boss_hit_timer] = row.cooldown;
  damage_player(ContactDamageAmount(other, row), row.source);
  sc_camera_set_shake(11, 11);
}

// ---------------------------------------------------------------------------
// Death

inline void BookShowcaseDeath() {
  const bool showMission = instance_exists(ob_roomcontrol_e3_mission);
  const Slot counter = showMission ? v::showmode_deaths : v::showmode_deaths_withskip;
  global[counter] += 1;
  ini_open_custom("show_stats.ini");
  ini_write_real("stats", showMission ? "deaths" : "deaths_withskip", global[counter]);
  ini_close();
}

inline void FirstFrameOfDeath(Instance& self) {
  Instance& other = FrameOther();
  if (global[v::sys_showmode]) BookShowcaseDeath();
  if (global[v::debug_collectstats] == 1) {
    sc_debug_registerdeath(global[v::current_mission_played], global[v::current_mode_played]);
  }
  if (global[v::current_mode_played] == 0) global[v::s_stat_deaths_game] += 1;
  if (global[v::current_mode_played] == 1) global[v::s_stat_deaths_ng] += 1;
  with (ob_gameplay_gui) self[v::alarm][1] = 15;
  self[v::dead] = 1;
  if (IsNumber(global[v::bgm_sg])) audio_pause_sync_group(global[v::bgm_sg]);
  SetOnAll(ob_defeat, v::trigger, 1);
  event_user(0);
  if (instance_exists(ob_boss_parent) && global[v::current_mode_played] != 2 &&
      global[v::boss_hp] <= global[v::boss_hp_max] * 0.1) {
    sc_give_achievement("ach_soclose");
  }
}

inline void Death(Instance& self) {
  const bool spent = self[v::hp] <= 0 || (global[v::player_hp_max] == 1 && self[v::hp] < 1);
  if (self[v::outro] || self[v::invincible] || !spent) return;
  if (self[v::dead] == 0 && !global[v::won]) FirstFrameOfDeath(self);
  self[v::hp] = 0;
  if (!(audio_is_playing(kDeathTrack) > 0.5) && !(audio_is_playing(kDefeatMusic) > 0.5)) {
    audio_play_sound(kDefeatMusic, 1, true);
    audio_sound_gain(kDefeatMusic, global[v::sys_bgm_volume], 0);
  }
}

// ---------------------------------------------------------------------------
// Hit reaction and invulnerability

inline void HitStopAndSounds(Instance& self) {
  Instance& other = FrameOther();
  global[v::d_grid_start] = 1;
  HitStop(5);
  self[v::hit_lock] = 1;
  audio_play_sound(kHitSound, 1, false);
  const bool delayed = global[v::ac_delay_damage] > 0;
  if (global[v::ac_delay_damage] == 0) global[v::bgm_hit_mod] = -0.2;
  if (global[v::ac_delay_damage] == 0) audio_sound_gain(kHitSound, global[v::sys_sfx_volume], 0);
  if (delayed) audio_sound_gain(kHitSound, global[v::sys_sfx_volume] * 0.5, 0);
  if (global[v::ac_delay_damage] == 0) instance_create(self[v::x], self[v::y], ob_player_hit_vfx);
  if (!(audio_is_playing(kMusicSting) > 0.5)) {
    audio_play_sound(kMusicSting, 1, false);
    audio_sound_gain(kMusicSting, global[v::sys_bgm_volume] * 2, 0);
  }
  with (ob_gameplay_gui) {
    self[v::hpbar_minimize_timer] = 360;
    self[v::hpbar_glitch] = 0;
  }
}

inline void HitReaction(Instance& self) {
  Instance& other = FrameOther();
  if (self[v::hit] != 1) return;
  if (self[v::hit_lock] == 0) HitStopAndSounds(self);
  self[v::nerability_mode] = 1;
  self[v::hit] = 0;
  if (self[v::hit_flash]) NewFlash(self, 0, 0, 80, 10);
  // A hit switches on a shield module that is ready.
  with (ob_mod_shield) {
    if (self[v::active] == 0 && self[v::cd] == 0) {
      self[v::active] = 1;
      self[v::active_time] = self[v::active_time_default];
    }
  }
  SetOnAll(ob_gameplay_gui, v::player_hpbar_itime, 3);
}

inline void Invulnerability(Instance& self) {
  if (self[v::nerability_mode] == 1) {
    if (self[v::nerability_time] == 0) self[v::alarm][1] = self[v::nerab_merge_time];
    if (self[v::nerability_time] < self[v::nerability_time_max]) {
      self[v::nerability_time] += 1;
    } else {
      self[v::nerability_mode] = 0;
      self[v::nerability_time] = 0;
    }
  }
  if (self[v::boss_hit_timer] >= 0) self[v::boss_hit_timer] -= 1;
}

}  // namespace game::jet

// The pieces of the score object's Step: the multiplier decay, the mission
// clock, the par-time penalty and bonus, the final scoring and the goal
// progress, and the post-mission save that two endings share.
#pragma once

#include "game/lang/Game.h"

namespace game::score {

inline Value Mission() { return global[v::current_mission_played]; }
inline Value Mode() { return global[v::current_mode_played]; }
// The tables have a row per mission 0 to 50 and a column per ranked mode.
inline bool MissionHasRanks() {
  return Mission() >= 0 && Mission() <= 50 && (Mode() == 0 || Mode() == 1);
}
inline Value Table(Instance& self, Slot table) { return self[table][Mission()][Mode()]; }

inline void MultiplierDecay(Instance& self) {
  if (round(self[v::prev_score_mult]) != round(global[v::score_mult])) {
    self[v::mult_lock_timer] =
        global[v::score_mult] > self[v::prev_score_mult] ? self[v::mult_lock_max] : self[v::mult_lock_max] / 4;
  }
  self[v::prev_score_mult] = global[v::score_mult];
  self[v::mult_lock_timer] -= 1;
  if (global[v::score_mult] > 1 && self[v::mult_lock_timer] < 0) {
    global[v::score_mult] -= 0.002 + 0.001 * (global[v::score_mult] - 1);
  }
  if (global[v::score_mult] < 1) global[v::score_mult] = 1;
  global[v::score_mult] = clamp(global[v::score_mult], 1, global[v::score_max_mult]);
  global[v::score_roll_mult] = clamp(global[v::score_roll_mult] - 0.01, 0, global[v::score_roll_max_mult]);
}

// The clock runs only while the jet flies the mission under control.
inline void MissionClock(Instance& self) {
  if (!instance_exists(ob_player)) return;
  self[v::dont_tick] = false;
  if (instance_exists(ob_enemy_spawner) && ob_enemy_spawner[v::no_spawns]) self[v::dont_tick] = true;
  if (ob_player[v::started] == 1 && ob_player[v::outro] == 0 && !global[v::won] && !self[v::dont_tick] &&
      !ob_player[v::dead] && global[v::dfx_stage] < 0 && !instance_exists(ob_inmission_dialogue) &&
      global[v::score_time_frames] < 21600000) {
    global[v::score_time_frames] += 1;
  }
}

// Past par time every award shrinks to nothing within 30 seconds; the time
// bonus falls from the C threshold to 0 at par time.
inline void TimePenaltyAndBonus(Instance& self) {
  if (global[v::score_type] != 0) return;
  if (!MissionHasRanks()) {
    global[v::score_timebonus] = 0;
    return;
  }
  if (global[v::objective] != "infinite" && global[v::score_time_frames] > Table(self, v::perfect_time)) {
    global[v::time_penalty_softlock] = clamp(global[v::time_penalty_softlock] - 1.0 / 1800, 0, 1);
  }
  global[v::score_timebonus] = Table(self, v::rank_c) * (1 - global[v::score_time_frames] / Table(self, v::perfect_time));
  if (global[v::score_timebonus] < 0) global[v::score_timebonus] = 0;
}

// The share of the goal reached, shown when the jet is shot down.
inline void GoalProgress(Instance& self, Instance& other) {
  if (!instance_exists(ob_player) || ob_player[v::dead] == 1) return;
  Value progress = global[v::objective_goal] != 0 ? global[v::objective_progress] / global[v::objective_goal] : Value(0);
  if (global[v::objective] == "scoreattack") {
    progress = global[v::scoreattack_target] != 0 ? global[v::score_hit] / global[v::scoreattack_target] : Value(0);
  }
  if (global[v::objective] == "boss") {
    progress = abs(1 - global[v::boss_hp] / global[v::boss_hp_max]);
    if (instance_exists(ob_twin_1) || instance_exists(ob_twin_2)) {
      progress = abs(1 - (global[v::boss_hp] / global[v::boss_hp_max] + global[v::boss_hp2] / global[v::boss_hp_max2]) / 2);
    }
  }
  if (global[v::objective] == "hack") {
    self[v::p_relay_count] = 0;
    self[v::p_relay_progress] = 0;
    with (ob_hackspot) {
      other[v::p_relay_count] += 1;
      other[v::p_relay_progress] += self[v::timer] / (self[v::hack_time] * 60);
    }
    // No hack point at all has made no progress (rather than 0 / 0).
    progress = self[v::p_relay_count] > 0 ? self[v::p_relay_progress] / self[v::p_relay_count] : Value(0);
  }
  global[v::defeat_sc_progress] = clamp(progress, 0, 1);
}

// Writes the campaign state into the selected save slot.
inline void PostMissionSave() {
  show_debug_message("POST-MISSION SAVE INITIALIZED");
  if (global[v::sys_os] == 21) switch_save_data_mount(global[v::switch_account_id]);
  ini_open_custom(global[v::saveslot_selected]);
  sc_ini_save();
  ini_close();
  if (global[v::sys_os] == 21) {
    switch_save_data_commit();
    switch_save_data_unmount();
  }
}

}  // namespace game::score

// What the mission controllers of the rule-driven missions share: the
// objective they state, the random-spawn rules they hand the enemy spawner,
// and the score-attack clock with its win and time-out rules. A controller's
// Create reads as its own set-up with the tables as data:
//
//   roomcontrol_initialize();
//   roomcontrol_valley_m7(1);
//   mission::PlayTrack(3, 3);
//   mission::CreateObjective("scoreattack", 1);
//   ...
//   mission::WriteSpawnRules(kSpawns);
//   instance_create(0, 0, ob_enemy_spawner);
#pragma once

#include <vector>

#include "game/lang/Game.h"
#include "game/scripts/MissionState.h"

namespace game::mission {

// One row of the random-spawn table: the enemy and its relative weight.
struct SpawnRow {
  Object enemy;
  double weight;
};

// The settings the spawner reads: its rows, the enemies that come at once,
// the most alive together, the spawns of the whole mission and the bounds of
// the wait after each spawn (steps).
struct SpawnRules {
  std::vector<SpawnRow> rows;
  double startNum, maxNum, spawnMax, timerMin, timerMax;
};

// The mission's music track (kept running on a retry of the same room) and
// the level its stems play at.
inline void PlayTrack(double track, double level) {
  sc_set_bgmtrack(track);
  global[v::bgm_level] = level;
}

// The objective kind and its goal, with no progress yet.
inline void StateObjective(const char* kind, double goal) {
  global[v::objective] = kind;
  global[v::objective_progress] = 0;
  global[v::objective_goal] = goal;
}

// ... and the objective object that reads them and ends the mission.
inline void CreateObjective(const char* kind, double goal) {
  StateObjective(kind, goal);
  instance_create(0, 0, ob_objective);
}

// Writes the random-spawn rules in the order the spawner's creation expects
// them complete. Rows beyond the table keep what earlier missions left: the
// spawner reads only the first enemy_type_num.
inline void WriteSpawnRules(const SpawnRules& rules) {
  global[v::spawn_type] = 0;
  global[v::enemy_type_num] = int(rules.rows.size());
  int i = 0;
  for (const SpawnRow& row : rules.rows) {
    global[v::enemy_type][i] = row.enemy.Number();
    global[v::enemy_chance][i] = row.weight;
    ++i;
  }
  global[v::enemy_start_num] = rules.startNum;
  global[v::enemy_max_num] = rules.maxNum;
  global[v::spawn_max] = rules.spawnMax;
  global[v::spawn_timer_min] = rules.timerMin;
  global[v::spawn_timer_max] = rules.timerMax;
}

// New game plus draws the later waits from its own bounds; set after the
// spawner's creation, its first wait still comes from the normal ones.
inline void NewGamePlusSpawnPace(const Operand& timerMin, const Operand& timerMax) {
  if (!global[v::newgameplus]) return;
  global[v::spawn_timer_min] = timerMin;
  global[v::spawn_timer_max] = timerMax;
}

// Past a share of the goal the waits take new bounds, written again every
// step it holds. Answers whether it holds (some missions raise the music).
inline bool LateSpawnPace(double share, const Operand& timerMin, const Operand& timerMax) {
  if (!(global[v::objective_progress] > global[v::objective_goal] * share)) return false;
  global[v::spawn_timer_min] = timerMin;
  global[v::spawn_timer_max] = timerMax;
  return true;
}

// An opening radio call plays on an entry from another room, not on a retry.
inline bool EnteredFromAnotherRoom(Instance& self) { return global[v::last_room] != self[v::room]; }

// A mission's completion in the mode being played is 2 or more once won.
inline bool Completed(int mission) { return bool(MissionCompletion(mission) > 1); }

// The closing radio call of a mission that ends on its objective: once, on
// the first step the goal is met; the jet flies its outro and the HUD goes.
inline void CloseOnGoal(Instance& self, const char* sheet) {
  if (self[v::triggered_end_dialogue] || global[v::objective_progress] < global[v::objective_goal]) return;
  self[v::triggered_end_dialogue] = 1;
  sc_run_ingame_dialogue(sheet, 1, -1);
  ob_player[v::outro] = 1;
  global[v::show_gameplay_interface] = -1;
}

// The hunts of boats and platforms: the delay before the next one is sent
// runs only while none of them is out (a boat of either kind).
inline void CountDownShipDelay(Instance& self, Object ship) {
  if (!instance_exists(ship)) self[v::ship_spawn_delay] -= 1;
}

// The next one is due when the delay is over and the goal is not yet met;
// the delay then starts again from its default.
inline bool ShipDue(Instance& self) {
  if (!(self[v::ship_spawn_delay] <= 0 && global[v::objective_progress] < global[v::objective_goal])) return false;
  self[v::ship_spawn_delay] = self[v::ship_spawn_delay_default];
  return true;
}

// ---------------------------------------------------------------------------
// Score attack: a clock of steps and a score to reach. The controller sets
// objective_progress to 2 (above the goal of 1) to win; the objective object
// runs the ending.

inline void StateScoreAttack(Instance& self, const Operand& steps, const Operand& target) {
  global[v::scoreattack_timer] = steps;
  global[v::scoreattack_target] = target;
  self[v::gameover] = 0;
}

inline bool ScoreTargetReached() { return bool(global[v::score_hit] >= global[v::scoreattack_target]); }

// The clock runs while the jet has started, down to -1 and no further.
inline void CountDownScoreAttack() {
  if (ob_player[v::started] == 1 && global[v::scoreattack_timer] >= 0) global[v::scoreattack_timer] -= 1;
}

// With the target reached the jet wins early at the left or right edge. A
// room without a jet has no edge to reach (reading its x would stop the game).
inline void WinAtSideEdge(Instance& self) {
  if (!ScoreTargetReached() || !instance_exists(ob_player)) return;
  const Value x = ob_player[v::x];
  if (x < 50 || x > self[v::room_width] - 50) global[v::objective_progress] = 2;
}

// Time up: won at or above the target; below it, while the jet still flies,
// the defeat screen names the missed target and user event 1 ends the game.
// Answers true for a win at time up.
inline bool ScoreAttackTimeUp(Instance& self, Instance& other) {
  if (global[v::scoreattack_timer] > 0) return false;
  if (ScoreTargetReached()) {
    global[v::objective_progress] = 2;
    return true;
  }
  if (ob_player[v::dead] != 1) {
    with (ob_defeat) self[v::message] = lang[v::defeat_scoreattack];
    event_user(1);
  }
  return false;
}

// The three rules in their order; answers true for a win at time up.
inline bool RunScoreAttack(Instance& self, Instance& other) {
  CountDownScoreAttack();
  WinAtSideEdge(self);
  return ScoreAttackTimeUp(self, other);
}

// ---------------------------------------------------------------------------
// Defeat of a score attack: user event 1 (game over) and user event 0 (the
// death slow-down it runs).

constexpr int kDefeatSting = 35, kDefeatMusic = 36;

// User event 1. The screen, the paused music and the outro come once; the
// slow-down waits while the defeat sting or the defeat music still plays
// and is tried again on each later call (the time-up rule calls every step
// until the jet is marked dead), so the jet never stays alive in its outro.
inline void GameOver(Instance& self, Slot musicVolume) {
  if (!self[v::gameover]) {
    self[v::gameover] = 1;
    audio_pause_sync_group(global[v::bgm_sg]);
    ob_defeat[v::trigger] = 1;
    ob_player[v::outro] = 1;
  }
  if (audio_is_playing(kDefeatSting) || audio_is_playing(kDefeatMusic)) return;
  audio_play_sound(kDefeatMusic, 1, true);
  audio_sound_gain(kDefeatMusic, 1 * global[musicVolume], 0);
  event_user(0);
}

// User event 0: every jet is marked dead without exploding, the engine and
// weapon sounds fade, the sting plays, the camera coasts the way the jet
// flew, and the game drops to 20 steps a second.
inline void DeathSlowdown(Instance& self, Instance& other) {
  struct Fade {
    int sound, milliseconds;
  };
  static constexpr Fade kFades[] = {{0, 700}, {4, 300}, {10, 300}, {17, 300}, {20, 20}};
  with (ob_player) {
    self[v::nerability_mode] = 1;
    self[v::dead] = 1;
    for (const Fade& fade : kFades) audio_sound_gain(fade.sound, 0, fade.milliseconds);
    audio_play_sound(kDefeatSting, 1, false);
    audio_sound_gain(kDefeatSting, global[v::sys_menu_volume], 0);
    // The camera's direction and speed are built-ins: without a camera
    // there is nothing to write them on.
    if (instance_exists(ob_camera)) {
      ob_camera[v::dead_trigger] = 1;
      ob_camera[v::direction] = self[v::direction];
      ob_camera[v::speed] = self[v::speed];
    }
    game_set_speed(20, 0);
    self[v::xlast] = self[v::x];
    self[v::ylast] = self[v::y];
  }
}

}  // namespace game::mission

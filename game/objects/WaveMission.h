// What every wave mission-control object shares: the objective it states,
// the wave table it fills for the enemy spawner, and its plain events. A
// mission's Create reads as its own set-up with the table as data:
//
//   roomcontrol_initialize();
//   roomcontrol_valley_m7(1);
//   sc_set_bgmtrack(4);
//   wave::StateDestroyObjective();
//   global[v::dialogue_queue] = 17;
//   wave::FillWaveTable(self, 0, kWaves);   // ... and makes the spawner
#pragma once

#include <initializer_list>
#include <vector>

#include "game/lang/Game.h"
#include "game/scripts/MissionState.h"

namespace game::wave {

// A run of one enemy object in a wave's spawn order (`ob_enemy0` x3).
struct Enemies {
  Object object;
  int count = 1;
};

struct Wave {
  std::vector<Enemies> enemies;
  double threshold, timeMin, timeMax, wait, music;
  const char* dialogue = nullptr;  // the radio sheet played once cleared; none is -1
};

// "destroy" with no progress, and the object that ends the mission.
inline void StateDestroyObjective() {
  global[v::objective] = "destroy";
  global[v::objective_progress] = 0;
  instance_create(0, 0, ob_objective);
}

// Fills the global wave table wave by wave through the controller's own
// counters (w_waves, w_enemyamount, goal_enemy), sets the goal to every
// enemy listed plus `startingGoal` extra targets, and creates the spawner
// last: its creation reads the table. Answers the spawner's id.
inline Value FillWaveTable(Instance& self, double startingGoal, const std::vector<Wave>& waves) {
  self[v::w_waves] = 0;
  self[v::w_enemyamount] = 0;
  self[v::goal_enemy] = startingGoal;
  global[v::spawn_type] = 1;
  for (const Wave& wave : waves) {
    self[v::w_enemyamount] = 0;
    for (const Enemies& run : wave.enemies) {
      for (int n = 0; n < run.count; ++n) {
        global[v::swave_type][self[v::w_waves]][self[v::w_enemyamount]] = run.object.Number();
        self[v::w_enemyamount] += 1;
        self[v::goal_enemy] += 1;
      }
    }
    const Value w = self[v::w_waves];
    global[v::swave_threshold][w] = wave.threshold;
    global[v::swave_time_min][w] = wave.timeMin;
    global[v::swave_time_max][w] = wave.timeMax;
    global[v::swave_amount][w] = self[v::w_enemyamount] - 1;
    global[v::swave_wait][w] = wave.wait;
    global[v::swave_music][w] = wave.music;
    global[v::swave_dialogue][w] = wave.dialogue != nullptr ? Value(wave.dialogue) : Value(-1);
    self[v::w_waves] += 1;
  }
  global[v::swave_wavecount] = self[v::w_waves] - 1;
  global[v::objective_goal] = self[v::goal_enemy];
  return instance_create(0, 0, ob_enemy_spawner);
}

// Alarm 0 ends the background hit flash.
inline void EndBackgroundHit() { global[v::back_hit] = 0; }

}  // namespace game::wave

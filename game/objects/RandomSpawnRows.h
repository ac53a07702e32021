// The random-spawn rules a mission control hands the enemy spawner: rows of
// enemy objects with their relative weights, and the counts and wait bounds.
#pragma once

#include <initializer_list>

#include "game/lang/Game.h"

namespace game::spawnrules {

struct Row {
  Object enemy;
  double chance;
};

// Each row's type before its chance, in row order.
inline void WriteRows(std::initializer_list<Row> rows) {
  global[v::enemy_type_num] = int(rows.size());
  int index = 0;
  for (const Row& row : rows) {
    global[v::enemy_type][index] = row.enemy.Number();
    global[v::enemy_chance][index] = row.chance;
    ++index;
  }
}

inline void WriteCounts(double startNum, double maxNum, double spawnMax, double timerMin, double timerMax) {
  global[v::enemy_start_num] = startNum;
  global[v::enemy_max_num] = maxNum;
  global[v::spawn_max] = spawnMax;
  global[v::spawn_timer_min] = timerMin;
  global[v::spawn_timer_max] = timerMax;
}

// No rows and every count 0: a spawner made now adds no enemies.
inline void WriteNone() {
  global[v::spawn_type] = 0;
  WriteRows({});
  WriteCounts(0, 0, 0, 0, 0);
}

}  // namespace game::spawnrules

// The score object's final scoring: the result, its rank and the ace mark,
// fixed once when the mission is won or when another object asks for it.
#pragma once

#include "game/objects/ob_scoresystem/ScoreTally.h"

namespace game::score {

// Rank thresholds by rank index: S+ first, D last.
inline constexpr Slot kRankTables[] = {v::rank_ss, v::rank_s, v::rank_a, v::rank_b, v::rank_c, v::rank_d};

// The arcade mode has no column of its own: it reads the campaign's.
inline Value Threshold(Instance& self, int rank) {
  return self[kRankTables[rank]][Mission()][Mode() == 1 ? 1 : 0];
}
inline bool MissionInTables() { return Mission() >= 0 && Mission() <= 50; }

// Rank index 6 (below D) unless the result passes a threshold: a higher
// score or, for a time, a lower one; a result equal to it does not.
inline Value RankOf(Instance& self, const Value& result, bool byTime) {
  Value rank = 6;
  for (int index = 5; index >= 0; --index) {
    const Value threshold = Threshold(self, index);
    if (byTime ? result < threshold : result > threshold) rank = index;
  }
  return rank;
}

inline void KeepBestRankAndAce(const Value& mission, const Value& mode) {
  if (global[v::final_rank] < global[v::s_mission_rank][mission][mode]) {
    global[v::s_mission_rank][mission][mode] = global[v::final_rank];
  }
  if (global[v::s_mission_ace][mission][mode] < 1 && global[v::score_aced] == 1) {
    global[v::s_mission_ace][mission][mode] = 1;
  }
}

inline void FinalScoring(Instance& self) {
  const bool byTime = global[v::score_type] == 1;
  if (!byTime && global[v::score_type] != 0) return;
  if (self[v::score_lock] != 0 || !(global[v::won] || self[v::set_score_now])) return;
  self[v::set_score_now] = 0;
  self[v::score_lock] = 1;
  const Value mission = Mission(), mode = Mode();
  if (MissionInTables()) {
    for (int rank = 5; rank >= 0; --rank) global[v::crank][rank] = Threshold(self, rank);
  }
  if (global[v::debug_collectstats] == 1) {
    sc_debug_registerscore(global[v::score_hit], global[v::score_time_frames], mission, mode, global[v::score_type]);
  }
  global[v::final_score] = byTime ? Value(global[v::score_time_frames]) : global[v::score_hit] + global[v::score_timebonus];
  if (global[v::player_hp_finished] == global[v::player_hp_max]) global[v::score_aced] = 1;
  global[v::final_rank] = 6;
  const bool ranked = MissionInTables() && (byTime || mode != 2);
  if (ranked) {
    global[v::final_rank] = RankOf(self, global[v::final_score], byTime);
    const Value top = Threshold(self, 0);
    if ((byTime ? global[v::final_score] < top : global[v::final_score] > top) && global[v::score_aced] == 1) {
      global[v::final_rank] = 0;
      global[v::s_mission_ace][mission][mode] = 2;
    }
    KeepBestRankAndAce(mission, mode);
  }
  if (byTime) {
    global[v::s_mission_complete][mission][mode] = 2;
    if (instance_exists(ob_boss_true)) PostMissionSave();
  }
}

}  // namespace game::score

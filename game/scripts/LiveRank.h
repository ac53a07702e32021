// Shared by the live-rank scripts: the thresholds of the mission being
// played and the rank and progress they give a score or a time.
#pragma once

#include "game/lang/Game.h"

namespace game {

// Best first: S+, S, A, B, C, D.
struct RankThresholds {
  Value at[6];
};

inline RankThresholds CurrentThresholds() {
  const Value mission = global[v::current_mission_played];
  const Value column = global[v::current_mode_played];
  return {{ob_scoresystem[v::rank_ss][mission][column], ob_scoresystem[v::rank_s][mission][column],
           ob_scoresystem[v::rank_a][mission][column], ob_scoresystem[v::rank_b][mission][column],
           ob_scoresystem[v::rank_c][mission][column], ob_scoresystem[v::rank_d][mission][column]}};
}

// Ranks a time (lower is better, strict comparisons) into the caller's
// `rank_current` and `rank_progress`, and the results display's progress.
inline void RankTime(const Instance& self, const Value& time) {
  const RankThresholds t = CurrentThresholds();
  Value rank = 6;
  for (int i = 5; i >= 0; --i) {
    if (time < t.at[i]) rank = i;
  }
  self[v::rank_current] = rank;
  const int r = rank.Int();
  if (r == 0) {
    self[v::rank_progress] = abs(1 - time / t.at[0]);
  } else if (r == 6) {
    self[v::rank_progress] = 1;
  } else {
    self[v::rank_progress] = (time - t.at[r]) / (t.at[r - 1] - t.at[r]);
  }
  if (global[v::won] != 1) global[v::vicscreen_progress] = self[v::rank_progress] * 72;
}

}  // namespace game

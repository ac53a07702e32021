// Stand-in until the Game rules issue lands: the thresholds of one mission
// and mode from its S+ base, written into the calling score object.
// sc_calculate_rank(mission, column, type, base, perfect_time): type 1 ranks
// by time (the thresholds grow from S+ to D), any other type by score (they
// fall). A campaign call (column 0) fills both columns; its par time goes to
// column 0 only.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_calculate_rank) {
  const Value mission = argument[0], column = argument[1], base = argument[3];
  static constexpr double kByTime[] = {1, 1.25, 1.6, 2, 2.5, 3};
  static constexpr double kByScore[] = {1, 0.9, 0.7, 0.5, 0.3, 0.15};
  const double* factors = argument[2] == 1 ? kByTime : kByScore;
  const Slot ranks[] = {v::rank_ss, v::rank_s, v::rank_a, v::rank_b, v::rank_c, v::rank_d};
  line(2); self[v::perfect_time][mission][column] = argument[4];
  for (int written = column == 0 ? 0 : 1; written <= 1; ++written) {
    for (int rank = 0; rank < 6; ++rank) self[ranks[rank]][mission][written] = base * factors[rank];
  }
  return 0;
}

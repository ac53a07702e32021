// sc_calculate_rank(mission, column, type, base, perfect_time): one
// mission's six rank thresholds from its S+ threshold by fixed ratios
// (score: higher is better; time, type 1: lower is better).
#include "game/lang/Game.h"

namespace game {
namespace {

constexpr double kScoreRatios[] = {1, 0.9, 0.7, 0.5, 0.3, 0.15};
constexpr double kTimeRatios[] = {1, 1.25, 1.6, 2, 2.5, 3};

void FillRow(const Instance& self, const Value& mission, int column, const double (&ratios)[6], const Value& base) {
  self[v::rank_ss][mission][column] = base * ratios[0];
  self[v::rank_s][mission][column] = base * ratios[1];
  self[v::rank_a][mission][column] = base * ratios[2];
  self[v::rank_b][mission][column] = base * ratios[3];
  self[v::rank_c][mission][column] = base * ratios[4];
  self[v::rank_d][mission][column] = base * ratios[5];
}

}  // namespace
}  // namespace game

GAME_SCRIPT(sc_calculate_rank) {
  const Value mission = argument[0];
  const Value column = argument[1];
  const Value base = argument[3];
  line(2); self[v::perfect_time][mission][column] = argument[4];
  // The live rank divides by the spans between thresholds: a base of 0 or
  // less would make them 0 (or turn the order round), so such a mission
  // keeps no thresholds.
  line(3); if (base <= 0) {
    show_debug_message("Rank base must be positive: mission " + string(mission));
    return 0;
  }
  const double(&ratios)[6] = argument[2] == 1 ? kTimeRatios : kScoreRatios;
  line(4); if (column == 0) {
    FillRow(self, mission, 0, ratios, base);
    FillRow(self, mission, 1, ratios, base);
  } else if (column == 1) {
    line(8); FillRow(self, mission, 1, ratios, base);
  }
  return 0;
}

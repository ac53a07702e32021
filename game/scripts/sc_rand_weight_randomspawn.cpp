// sc_rand_weight_randomspawn(): the row of the caller's enemy_list chosen
// with a chance in proportion to its weight (column 1).
#include "game/scripts/WeightedChoice.h"

GAME_SCRIPT(sc_rand_weight_randomspawn) {
  const int32_t rows = Value(self[v::enemy_type_amount]).Int();
  return ChooseWeighted(rows, [&](int32_t i) { return Value(self[v::enemy_list][i][1]); });
}

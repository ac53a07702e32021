// sc_random_weighted(w0, w1, ...): the index of an argument chosen with a
// chance in proportion to its weight.
#include "game/scripts/WeightedChoice.h"

GAME_SCRIPT(sc_random_weighted) {
  return ChooseWeighted(argument.count(), [&](int32_t i) { return Value(argument[i]); });
}

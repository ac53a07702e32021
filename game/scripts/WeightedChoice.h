// Shared by the two weighted random choices: the index of the weight a draw
// in [0, total) lands on, weights taken in order; 0 when the draw lands on
// none (a draw within the comparison epsilon below the total).
#pragma once

#include "game/lang/Game.h"

namespace game {

template <typename WeightAt>
Value ChooseWeighted(int32_t count, WeightAt weightAt) {
  Value total = 0;
  line(2); for (int32_t i = 0; i < count; ++i) total += weightAt(i);
  line(3); Value draw = random(total);
  line(4); for (int32_t i = 0; i < count; ++i) {
    const Value weight = weightAt(i);
    line(5); if (draw < weight) return i;
    line(6); draw -= weight;
  }
  line(8); return 0;
}

}  // namespace game

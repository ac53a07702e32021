// infinite_generate_drop: one upgrade number drawn by the controller's drop
// weights (self is the controller); a taken upgrade has weight 0 and is
// never drawn.
#include "game/scripts/WeightedChoice.h"

GAME_SCRIPT(infinite_generate_drop) {
  return ChooseWeighted(self[v::item_count].Int(), [&](int32_t i) { return Value(self[v::drop_prob][i]); });
}

// get_weight(kind, index): the weight of a loadout item as the hub's
// loadout button shows it; -1 for a kind that is neither word.
#include "game/lang/Game.h"

namespace game {
namespace {

constexpr double kWeaponWeights[] = {200, 150, 500, 700};
constexpr double kModuleWeights[] = {300, 250, 350, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300};

template <size_t N>
Value WeightAt(const double (&weights)[N], const Value& index) {
  for (size_t i = 0; i < N; ++i) {
    if (index == double(i)) return weights[i];
  }
  return 0;
}

}  // namespace
}  // namespace game

GAME_SCRIPT(get_weight) {
  line(1); if (argument[0] == Value("weapon")) return WeightAt(kWeaponWeights, argument[1]);
  line(8); if (argument[0] == Value("module")) return WeightAt(kModuleWeights, argument[1]);
  line(24); return -1;
}

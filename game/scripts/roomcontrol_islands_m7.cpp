// roomcontrol_islands_m7(set_up): islands on the open ocean, flat layers
// whose horizon and sea strip slide with view 0 in every view.
#include "game/scripts/OceanBackdrop.h"

namespace {
constexpr game::backdrop::Backdrop IslandsBackdrop() {
  game::backdrop::Backdrop islands = game::backdrop::OceanBackdrop(571, 572);
  islands.sprites = {1277, 570, 569, 573, 1277, 1277, 571, 572};
  islands.focus = game::backdrop::Focus::kVisibleViewOne;
  islands.roomShift = false;
  islands.horizonView = game::backdrop::HorizonView::kViewZeroCentres;
  return islands;
}
}  // namespace

GAME_SCRIPT(roomcontrol_islands_m7) {
  static constexpr backdrop::Backdrop kLook = IslandsBackdrop();
  return backdrop::Run(self, argument, kLook);
}

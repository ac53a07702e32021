// roomcontrol_ocean(set_up): the open sea with islands, flat layers whose
// phase follows, besides the view, the distance a scrolling controller has
// covered, each layer by a factor of its own (layers 2 to 4 by other factors
// than the view's). Without a controller the layers follow the view alone.
#include "game/scripts/OceanBackdrop.h"

namespace {
using namespace game;

// b(k): the share of twice the scroll offset in layer k's phase.
constexpr std::array<double, 8> kScrollFactors{0.1, 0.5, 0.3, 0.2, 0.6, 0.7, 0.6, 0.7};

constexpr backdrop::Backdrop SeaBackdrop() {
  backdrop::Backdrop sea = backdrop::OceanBackdrop(571, 572);
  sea.sprites = {1277, 570, 569, 573, 1277, 1277, 571, 572};
  sea.motion[2].xFactor = 0.35;
  sea.roomShift = false;
  return sea;
}

struct ScrollCoupling : backdrop::NoExtras {
  void AfterPlace(Instance& self) const {
    if (!instance_exists(ob_sys_scroll)) return;
    const Value scrolled = ob_sys_scroll[v::scroll_offset];
    for (int k = 1; k <= 8; ++k) self[v::back_x][k] += scrolled * 2 * kScrollFactors[k - 1];
  }
};
}  // namespace

GAME_SCRIPT(roomcontrol_ocean) {
  static constexpr backdrop::Backdrop kLook = SeaBackdrop();
  return backdrop::Run(self, argument, kLook, [&] { backdrop::SetUpOceanExtras(self); }, ScrollCoupling{});
}

// roomcontrol_favela_m7_old(set_up): an earlier favela of six layers on the
// open-ocean layout: two far rows on the horizon, a blank sea strip, no start
// slide. Before the start it follows view 1 while that shows, but its horizon
// keeps to view 0's centres.
#include "game/scripts/OceanBackdrop.h"

namespace {
constexpr game::backdrop::Backdrop OldFavelaBackdrop() {
  game::backdrop::Backdrop favela = game::backdrop::OceanBackdrop(0, 0);
  favela.location = "favela";
  favela.sprites = {1277, 1277, 1277, 559, 558, 1277, 0, 0};
  favela.groundSprite = 1277;
  favela.layerCount = 6;
  favela.firstFar = 4;
  favela.lastNear = 3;
  favela.motion = {{{0, 0, 0.1}, {0.15, 20, 0.35}, {0.3, 60, 0.575}, {0.5, 120, 0.775}, {0.6, 160, 0.825},
                    {0.7, 200, 0.9}, {}, {}}};
  favela.focus = game::backdrop::Focus::kVisibleViewOne;
  favela.roomShift = false;
  favela.horizonView = game::backdrop::HorizonView::kViewZeroCentres;
  favela.groundOffset = 80;
  return favela;
}
}  // namespace

GAME_SCRIPT(roomcontrol_favela_m7_old) {
  static constexpr backdrop::Backdrop kLook = OldFavelaBackdrop();
  return backdrop::Run(self, argument, kLook, [&] { backdrop::SetUpOceanExtras(self); });
}

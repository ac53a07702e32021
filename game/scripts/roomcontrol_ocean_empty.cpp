// roomcontrol_ocean_empty(set_up): the open ocean, nothing but the sky, two
// far rows on the horizon and the sea strip.
#include "game/scripts/OceanBackdrop.h"

GAME_SCRIPT(roomcontrol_ocean_empty) {
  static constexpr backdrop::Backdrop kLook = backdrop::OceanBackdrop(571, 572);
  return backdrop::Run(self, argument, kLook, [&] { backdrop::SetUpOceanExtras(self); });
}

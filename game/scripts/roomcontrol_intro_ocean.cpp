// roomcontrol_intro_ocean(set_up): the first missions' open sea: two far rows
// on the horizon and the sea strip, shifted 90 to the right for good.
#include "game/scripts/OceanBackdrop.h"

GAME_SCRIPT(roomcontrol_intro_ocean) {
  static constexpr backdrop::Backdrop kLook = backdrop::OceanBackdrop(571, 572);
  return backdrop::Run(self, argument, kLook, [&] { backdrop::SetUpOceanExtras(self); });
}

// roomcontrol_ocean_sunset(set_up): the open ocean at sunset, the sun between
// the two far rows and one more tile on the left of every row.
#include "game/scripts/OceanBackdrop.h"

GAME_SCRIPT(roomcontrol_ocean_sunset) {
  static constexpr backdrop::Backdrop kLook = backdrop::SunsetOceanBackdrop(-2);
  return backdrop::RunSunsetOcean(self, argument, kLook, 623);
}

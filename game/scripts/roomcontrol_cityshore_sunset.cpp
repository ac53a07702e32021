// roomcontrol_cityshore_sunset(set_up): the city shore at sunset, in the
// warm grade.
#include "game/scripts/CityShoreBackdrop.h"

GAME_SCRIPT(roomcontrol_cityshore_sunset) {
  static constexpr backdrop::Backdrop kLook =
      backdrop::CityShoreBackdrop({1277, 1277, 1277, 563, 621, 626, 625, 627}, 624, true);
  return backdrop::Run(
      self, argument, kLook, [] { global[v::lut_override] = "warm"; }, backdrop::CityShoreExtras{});
}

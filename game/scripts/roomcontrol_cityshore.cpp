// roomcontrol_cityshore(set_up): the city shore by day.
#include "game/scripts/CityShoreBackdrop.h"

GAME_SCRIPT(roomcontrol_cityshore) {
  static constexpr backdrop::Backdrop kLook =
      backdrop::CityShoreBackdrop({1277, 1277, 1277, 1277, 571, 601, 600, 599}, 598, false);
  return backdrop::Run(
      self, argument, kLook, [] {}, backdrop::CityShoreExtras{});
}

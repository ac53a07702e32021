// roomcontrol_city_dawn(set_up): the favela's layers as the city at dawn, the
// ground quad standing on the ground object.
#include "game/scripts/FlatBackdrop.h"

GAME_SCRIPT(roomcontrol_city_dawn) {
  static constexpr backdrop::Backdrop kLook = backdrop::DawnBackdrop("nightcity", {32, 177, 255}, std::nullopt);
  return backdrop::Run(self, argument, kLook);
}

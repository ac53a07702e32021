// roomcontrol_spacelift_far(set_up): the sunset ocean with the far space lift
// in the sun's place; the near rows keep five tiles.
#include "game/scripts/OceanBackdrop.h"

GAME_SCRIPT(roomcontrol_spacelift_far) {
  static constexpr backdrop::Backdrop kLook = backdrop::SunsetOceanBackdrop(-1);
  return backdrop::RunSunsetOcean(self, argument, kLook, 628);
}

// roomcontrol_backshore(set_up): the backshore backdrop: the city's layout over the shore's sprites, the same far
// sprite three times drifting apart.
#include "game/scripts/LayeredBackdrop.h"

GAME_SCRIPT(roomcontrol_backshore) {
  static const backdrop::Backdrop kLook{.location = "favela",
                                        .skyLow = {32, 177, 255},
                                        .skyHigh = {32, 177, 255},
                                        .sprites = {1065, 1064, 1063, 1277, 1277, 1277, 571, 572},
                                        .groundSprite = 613,
                                        .clouds = true};
  return backdrop::Run(self, argument, kLook);
}

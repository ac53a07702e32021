// roomcontrol_truefinalboss(set_up): the true final boss's empty black backdrop: one sprite on every layer and the
// ground, and no clouds.
#include "game/scripts/LayeredBackdrop.h"

GAME_SCRIPT(roomcontrol_truefinalboss) {
  static const backdrop::Backdrop kLook{.location = "empty",
                                        .skyLow = {0, 0, 0},
                                        .skyHigh = {0, 0, 0},
                                        .sprites = {1277, 1277, 1277, 1277, 1277, 1277, 1277, 1277},
                                        .groundSprite = 1277,
                                        .clouds = false};
  return backdrop::Run(self, argument, kLook);
}

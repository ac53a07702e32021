// roomcontrol_city_m7(set_up): the city backdrop of the showcase mission, a plain perspective-ground member.
#include "game/scripts/LayeredBackdrop.h"

GAME_SCRIPT(roomcontrol_city_m7) {
  static const backdrop::Backdrop kLook{.location = "favela",
                                        .skyLow = {32, 177, 255},
                                        .skyHigh = {32, 177, 255},
                                        .sprites = {556, 557, 552, 579, 580, 578, 577, 576},
                                        .groundSprite = 560,
                                        .clouds = true};
  return backdrop::Run(self, argument, kLook);
}

// roomcontrol_valley_m7(set_up): the valley backdrop, a perspective-ground
// member with clouds and the room's wind turbines behind the front layer.
#include "game/scripts/Turbines.h"

GAME_SCRIPT(roomcontrol_valley_m7) {
  static const backdrop::Backdrop kLook{.location = "favela",
                                        .skyLow = {32, 177, 255},
                                        .skyHigh = {32, 177, 255},
                                        .sprites = {583, 584, 585, 579, 580, 578, 577, 576},
                                        .groundSprite = 575};
  return backdrop::Run(
      self, argument, kLook, [] {}, backdrop::TurbineExtras{});
}

// The ocean family's shared layout: blank layers but for the horizon rows,
// the sea strip from the horizon down to a ground line 280 above the sea
// object at the top of the room, every layer scrolled by its own factor and
// a start shift of 90 that never decays.
#pragma once

#include "game/scripts/LayeredBackdrop.h"

namespace game::backdrop {

inline constexpr std::array<LayerMotion, 8> kOceanMotion{{{0.1, 0, 0.1},
                                                          {0.2, 20, 0.35},
                                                          {0.4, 60, 0.575},
                                                          {0.5, 120, 0.775},
                                                          {0.6, 160, 0.825},
                                                          {0.7, 200, 0.9},
                                                          {0.6, 160, 0.825},
                                                          {0.7, 200, 0.9}}};

constexpr Backdrop OceanBackdrop(int layer7, int layer8) {
  return Backdrop{.location = "ocean",
                  .skyLow = {43, 178, 255},
                  .skyHigh = {43, 178, 255},
                  .sprites = {1277, 1277, 1277, 1277, 1277, 1277, layer7, layer8},
                  .groundSprite = 574,
                  .family = Family::kFlatLayer,
                  .firstFar = 5,
                  .lastNear = 4,
                  .motion = kOceanMotion,
                  .slideDecays = false,
                  .clouds = false,
                  .groundOffset = -280};
}

// Set-up values of the family that no draw reads but other code may.
inline void SetUpOceanExtras(Instance& self) { self[v::groundWidth] = 10; }

// The sunset variants: a sun (or the far lift) between far layers 7 and 8,
// drifting against the view across view 0, on the horizon.
struct SunExtras : NoExtras {
  int sunSprite;
  void AfterPlace(Instance& self) const {
    self[v::xt] = 1 - self[v::focus_x] / self[v::room_width];
    self[v::sun_x] = global[v::xview] + global[v::wview] / 2 + 5 + (self[v::xt] - 0.5) * 512;
    self[v::sun_y] = self[v::hY];
  }
  void AfterFar(Instance& self, int layer) const {
    if (layer == 7) DrawSpriteDirect(sunSprite, 0, self[v::sun_x], self[v::sun_y]);
  }
};

// roomcontrol_ocean_sunset and roomcontrol_spacelift_far: the ocean at
// sunset with its grade, one more tile left of every far row (and, by
// `nearFirstTile`, of the near rows).
constexpr Backdrop SunsetOceanBackdrop(int nearFirstTile) {
  Backdrop sunset = OceanBackdrop(621, 622);
  sunset.farFirstTile = -2;
  sunset.nearFirstTile = nearFirstTile;
  return sunset;
}

inline Value RunSunsetOcean(Instance& self, const Arguments& argument, const Backdrop& look, int sunSprite) {
  return Run(
      self, argument, look,
      [&] {
        global[v::lut_override] = "sunset";
        self[v::sun_x] = 0;
        self[v::sun_y] = 0;
        SetUpOceanExtras(self);
      },
      SunExtras{.sunSprite = sunSprite});
}

}  // namespace game::backdrop

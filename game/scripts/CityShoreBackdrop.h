// The city shore by day and at sunset: a perspective-ground layout with a
// higher horizon, layer 3 standing a third of the way from the ground line
// up to the horizon, the room's turbines, and the same sliding start.
#pragma once

#include "game/scripts/Turbines.h"

namespace game::backdrop {

struct CityShoreExtras : TurbineExtras {
  void AfterPlace(Instance& self) const { self[v::back_y][3] = lerp(self[v::gY], self[v::hY], 0.338); }
};

constexpr Backdrop CityShoreBackdrop(std::array<int, 8> sprites, int ground, bool sunset) {
  Backdrop shore{.location = "ocean",
                 .skyLow = {43, 178, 255},
                 .skyHigh = {43, 178, 255},
                 .sprites = sprites,
                 .groundSprite = ground,
                 .motion = {{{0, 0, 0.1},
                             {0.15, 20, 0.35},
                             {0.99, 0, 0},
                             {0.994, 0, 0},
                             {0.993, 0, 0},
                             {0.992, 0, 0},
                             {0.991, 0, 0},
                             {0, 0, 0, true}}},
                 .clouds = false,
                 .horizonHeight = 260};
  if (sunset) {
    // At sunset layer 2 hangs almost still and layer 3 also rides the
    // horizon row, so it is drawn there and again at its own height.
    shore.motion = {{{0, 0, 0.1},
                     {0.99, 20, 0.35},
                     {0.994, 0, 0},
                     {0.993, 0, 0},
                     {0.992, 0, 0},
                     {0.991, 0, 0},
                     {0, 0, 0, true},
                     {0, 0, 0, true}}};
    shore.firstFar = 3;
  }
  return shore;
}

}  // namespace game::backdrop

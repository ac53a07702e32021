// The flat-layer favela and city at dawn: five far rows on the horizon that
// all take their phase from its left end, a blank ground quad, three near
// rows, and the backdrop placed for view 1 before the start while it shows.
#pragma once

#include "game/scripts/LayeredBackdrop.h"

namespace game::backdrop {

constexpr Backdrop DawnBackdrop(const char* location, Rgb sky, std::optional<double> groundOffset) {
  return Backdrop{.location = location,
                  .skyLow = sky,
                  .skyHigh = sky,
                  .sprites = {1277, 565, 564, 563, 566, 567, 568, 562},
                  .groundSprite = 1277,
                  .family = Family::kFlatLayer,
                  .focus = Focus::kVisibleViewOne,
                  .roomShift = false,
                  .clouds = false,
                  .groundOffset = groundOffset};
}

}  // namespace game::backdrop

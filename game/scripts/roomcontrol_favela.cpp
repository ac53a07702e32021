// roomcontrol_favela(set_up): the older favela, six layers in one pass from
// the farthest to the nearest, no horizon and no ground quad. Its tile widths
// are fixed numbers, not the sprites' widths.
#include "game/scripts/LayeredBackdrop.h"

namespace {
using namespace game;

constexpr backdrop::Backdrop kLook{.location = "favela",
                                   .skyLow = {59, 164, 248},
                                   .skyHigh = {59, 164, 248},
                                   .sprites = {1277, 1277, 1277, 554, 555, 553, 0, 0},
                                   .groundSprite = 1277,
                                   .family = backdrop::Family::kFlatLayer,
                                   .focus = backdrop::Focus::kVisibleViewOne,
                                   .layerCount = 6,
                                   .motion = {{{0, 0, 0.1},
                                               {0.15, 20, 0.35},
                                               {0.3, 60, 0.575},
                                               {0.5, 120, 0.775},
                                               {0.6, 160, 0.825},
                                               {0.7, 200, 0.9},
                                               {},
                                               {}}},
                                   .roomShift = false,
                                   .clouds = false};
constexpr std::array<int, 6> kTileWidths{962, 1071, 916, 600, 970, 970};

void SetUp(Instance& self) {
  global[v::location] = kLook.location;
  backdrop::SetUpSky(self, kLook);
  for (int k = 1; k <= kLook.layerCount; ++k) self[v::back][k] = kLook.sprites[k - 1];
  for (int k = 1; k <= kLook.layerCount; ++k) self[v::back_width][k] = kTileWidths[k - 1];
  // This backdrop's ground line lies one pixel below the ground object.
  self[v::bg_ground_y] = ob_ground[v::y] + 1;
  for (int k = 1; k <= kLook.layerCount; ++k) self[v::back_y][k] = self[v::bg_ground_y];
  self[v::focus_view] = 0;
  self[v::focus_x] = 0;
  self[v::focus_y] = 0;
}

void Draw(Instance& self) {
  backdrop::FocusAndSlide(self, kLook);
  backdrop::PlaceLayers(self, kLook);
  for (self[v::bg] = kLook.layerCount; self[v::bg] >= 1; self[v::bg] -= 1) {
    backdrop::TileLayer(self, self[v::back_x][self[v::bg]], self[v::back_y][self[v::bg]]);
  }
}
}  // namespace

GAME_SCRIPT(roomcontrol_favela) {
  const Value setUp = argument[0];
  if (setUp) SetUp(self);
  if (!setUp) Draw(self);
  return 0;
}

// roomcontrol_dam(set_up): the open ocean with the dam in the near rows: a
// front wall fixed in the room and, behind it at the wall's height, the
// animated waterfall and the dam's upper row; the sea strip ends on a line
// fixed above the ground object.
#include "game/scripts/OceanBackdrop.h"

namespace {
using namespace game;

constexpr int kWaterfallLayer = 2;

struct DamExtras : backdrop::NoExtras {
  // The waterfall runs on by one fifth of a frame per draw call.
  void BeforeDraw(Instance& self) const { self[v::waterfall_frame] += 0.2; }
  void AfterPlace(Instance& self) const {
    // Layer 1 keeps its own height, below the ground line if the view is;
    // layers 2 and 3 stand at it, never below the ground line.
    self[v::back_y][1] = self[v::bg_ground_y] + (self[v::focus_y] - self[v::bg_ground_y]) * 0.1 * 0.85;
    const Value wall = min(self[v::back_y][1], self[v::bg_ground_y]);
    self[v::back_y][2] = wall;
    self[v::back_y][3] = wall;
    self[v::gY] = ob_ground[v::y] - 386;
  }
  void DrawNearTile(Instance& self, const Value& sprite, const Value& x, const Value& y) const {
    DrawSpriteDirect(sprite, self[v::bg] == kWaterfallLayer ? Value(self[v::waterfall_frame]) : Value(0), x, y);
  }
};

constexpr backdrop::Backdrop DamBackdrop() {
  backdrop::Backdrop dam = backdrop::OceanBackdrop(571, 572);
  dam.sprites[0] = 597;
  dam.sprites[1] = 594;
  dam.sprites[2] = 595;
  dam.groundSprite = 596;
  dam.motion[0].xFactor = 0;
  dam.motion[1].xFactor = 0.1;
  dam.motion[2].xFactor = 0.1;
  return dam;
}

}  // namespace

GAME_SCRIPT(roomcontrol_dam) {
  static constexpr backdrop::Backdrop kLook = DamBackdrop();
  return backdrop::Run(
      self, argument, kLook,
      [&] {
        self[v::waterfall_frame] = 0;
        backdrop::SetUpOceanExtras(self);
      },
      DamExtras{});
}

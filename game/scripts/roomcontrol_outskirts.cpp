// roomcontrol_outskirts(set_up): the valley's layout over the outskirts'
// sprites, no clouds, its own colour grading, and the backdrop mortar whose
// laser flashes 18 steps before each shot of the room's stealth mortar.
#include "game/scripts/Turbines.h"

namespace {

using namespace game;

constexpr int kBackdropMortar = 631, kBackdropLaser = 632;
constexpr double kLastLaserFrame = 17;

void AdvanceLaser(Instance& self) {
  if (self[v::laser_frame] <= kLastLaserFrame) self[v::laser_frame] += 0.3;
  self[v::mortar_shift] = 18;
  if (!instance_exists(ob_enemy_stealth_mortar)) return;
  const Value timer = ob_enemy_stealth_mortar[v::mortar_timer];
  for (int shot : {120, 300, 440}) {
    if (timer == shot - self[v::mortar_shift]) self[v::laser_frame] = 0;
  }
}

// The mortar and its laser stand near the centre of view 0 in every view,
// between far layers 4 and 5.
struct OutskirtsExtras : backdrop::TurbineExtras {
  void AfterPlace(Instance& self) const { AdvanceLaser(self); }
  void BeforeFar(Instance& self, int) const {
    self[v::xt] = 1 - self[v::focus_x] / self[v::room_width];
    const Value drift = (self[v::xt] - 0.5) * 0.8 + self[v::static_shift];
    self[v::aegis_x] = global[v::xview] + global[v::wview] / 2 + 5 + drift;
    self[v::laser_x] = global[v::xview] + global[v::wview] / 2 + 50 + drift + 300;
    // Without a jet the mortar keeps the lift of the last height seen.
    if (instance_exists(ob_player)) self[v::aegis_y_plus] = ob_player[v::y] / self[v::room_height] * 30;
    if (self[v::bg] != 5) return;
    DrawSpriteExtDirect(kBackdropMortar, 0, self[v::aegis_x], self[v::hY] - self[v::aegis_y_plus], 1, 1, 0, 16777215,
                        1);
    if (self[v::laser_frame] <= kLastLaserFrame) {
      DrawSpriteExtDirect(kBackdropLaser, self[v::laser_frame], self[v::laser_x], self[v::hY], 1, 1, 0, 16777215, 1);
    }
  }
};

}  // namespace

GAME_SCRIPT(roomcontrol_outskirts) {
  static const backdrop::Backdrop kLook{.location = "favela",
                                        .skyLow = {44, 147, 207},
                                        .skyHigh = {44, 147, 207},
                                        .sprites = {583, 584, 585, 630, 568, 1277, 1277, 562},
                                        .groundSprite = 629,
                                        .clouds = false};
  return backdrop::Run(
      self, argument, kLook,
      [&] {
        global[v::lut_override] = "outskirts";
        self[v::laser_frame] = 18;
        self[v::aegis_y_plus] = 0;
      },
      OutskirtsExtras{});
}

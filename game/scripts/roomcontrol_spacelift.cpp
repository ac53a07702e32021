// roomcontrol_spacelift(set_up): the open ocean with the space lift standing
// on the horizon between the far rows and the sea strip. The lift's frame
// follows view 0's centre (one frame per 60 pixels) and, before the jet has
// started, runs on by itself; those extra frames stay afterwards.
#include "game/scripts/OceanBackdrop.h"

namespace {
using namespace game;

constexpr int kLift = 612;

constexpr backdrop::Backdrop LiftBackdrop() {
  backdrop::Backdrop lift = backdrop::OceanBackdrop(1068, 572);
  for (int k : {5, 6}) lift.motion[k - 1].xFactor = 0.05;
  for (int k : {7, 8}) lift.motion[k - 1].xFactor = 0.01;
  return lift;
}

struct LiftExtras : backdrop::NoExtras {
  void AfterFarPass(Instance& self) const {
    if (instance_exists(ob_player) && !ob_player[v::started]) self[v::lift_frame_add] += 0.15;
    self[v::u_cam_x] = global[v::xview] + global[v::wview] / 2;
    self[v::lift_frame] = 10 + self[v::u_cam_x] / 60 + self[v::lift_frame_add];
    DrawSpriteDirect(kLift, self[v::lift_frame], self[v::hX1] + 650, self[v::hY]);
  }
};
}  // namespace

GAME_SCRIPT(roomcontrol_spacelift) {
  static constexpr backdrop::Backdrop kLook = LiftBackdrop();
  return backdrop::Run(
      self, argument, kLook,
      [&] {
        self[v::lift_frame] = 0;
        backdrop::SetUpOceanExtras(self);
        self[v::lift_frame_add] = 0;
      },
      LiftExtras{});
}

// sc_overworld_camera_update(): the overworld camera. It eases its heading
// after the carrier's, stands as far behind the carrier (up to 120) as the
// land mask allows, rising as it comes nearer, and blends per coordinate
// into an overhead view of the selected mission while the navigation is
// open. Without a carrier there is nothing to follow: the last view stays.
#include "game/lang/Game.h"
#include "game/scripts/SceneCamera.h"

namespace game {
namespace {

constexpr double kFarthest = 120, kNearest = 1, kProbeSteps = 12;

// How far behind the carrier the eye may stand: probed a step at a time
// across the carrier's heading, stopping before the first step onto land.
Value WantedDistance(Instance& self, Instance& other) {
  if (ob_ow_gui[v::navigation]) return kFarthest * 0.75;
  Value distance = kNearest;
  const Value step = (kFarthest - kNearest) / kProbeSteps;
  with (ob_ow_carrier) {
    for (int k = 0; k < kProbeSteps; ++k) {
      const Value angle = ob_ow_camera[v::rotation_lrp] + ob_ow_carrier[v::idle_angle];
      const Value probeX = self[v::x] - lengthdir_x(distance + step, angle);
      const Value probeY = self[v::y] - lengthdir_y(distance + step, angle);
      if (camera_ow_collision(probeX, probeY, global[v::carrier_direction], distance / kFarthest * 50)) break;
      distance += step;
    }
  }
  return distance;
}

// The ground point the navigation view centres on, eased towards the
// selected mission's marker (or the carrier), or put there at once.
void FocusNavigation(Instance& self) {
  Value targetX = self[v::cam_dx], targetY = self[v::cam_dy];
  if (ob_ow_gui[v::nav_mission_selected] >= 0) {
    const Value mission = Value(ob_ow_gui[v::mission_order][floor(ob_ow_gui[v::nav_mission_selected])]);
    const Value marker = Value(ob_ow_gui[v::mission_marker][floor(mission)]);
    if (instance_exists(marker)) {
      targetX = marker[v::x];
      targetY = marker[v::y];
    }
  }
  ob_ow_camera[v::cam_nav_x] = lerp(ob_ow_camera[v::cam_nav_x], targetX, 0.15);
  ob_ow_camera[v::cam_nav_y] = lerp(ob_ow_camera[v::cam_nav_y], targetY, 0.15);
  if (ob_ow_gui[v::snap_mission_target] == 1) {
    ob_ow_camera[v::cam_nav_x] = lerp(ob_ow_camera[v::cam_nav_x], targetX, 1);
    ob_ow_camera[v::cam_nav_y] = lerp(ob_ow_camera[v::cam_nav_y], targetY, 1);
    ob_ow_gui[v::snap_mission_target] = 0;
  }
}

}  // namespace
}  // namespace game

GAME_SCRIPT(sc_overworld_camera_update) {
  if (!instance_exists(ob_ow_carrier)) return 0;
  line(2); ob_ow_camera[v::rotation_lrp] +=
      angle_difference(global[v::carrier_direction], ob_ow_camera[v::rotation_lrp]) * 0.1;
  line(3); if (ob_ow_camera[v::rotation_lrp] > 360) {
    ob_ow_camera[v::rotation_lrp] -= 360;
  } else if (ob_ow_camera[v::rotation_lrp] < 0) {
    ob_ow_camera[v::rotation_lrp] += 360;
  }
  line(8); ob_ow_camera[v::cam_dist] = lerp(ob_ow_camera[v::cam_dist], WantedDistance(self, other), 0.04);

  line(10); const Value angle = ob_ow_camera[v::rotation_lrp] + ob_ow_carrier[v::idle_angle];
  const Value distance = ob_ow_camera[v::cam_dist];
  self[v::cam_dx] = ob_ow_carrier[v::x];
  self[v::cam_dy] = ob_ow_carrier[v::y];
  self[v::from_dx] = ob_ow_carrier[v::x] - lengthdir_x(distance, angle);
  self[v::from_dy] = ob_ow_carrier[v::y] - lengthdir_y(distance, angle);
  self[v::from_dz] = 60 + ob_ow_camera[v::camera_introheight] + (kFarthest - distance) * 0.8;
  self[v::to_dx] = ob_ow_carrier[v::x];
  self[v::to_dy] = ob_ow_carrier[v::y];
  self[v::to_dz] = 20;

  line(20); FocusNavigation(self);
  const Value focusX = ob_ow_camera[v::cam_nav_x], focusY = ob_ow_camera[v::cam_nav_y];
  line(30); self[v::_dist] = 200;
  self[v::_dir] = 180 + global[v::minimap_dir_north];
  self[v::cam_nx] = focusX;
  self[v::cam_ny] = focusY;
  self[v::from_nx] = focusX + lengthdir_x(self[v::_dist], self[v::_dir]);
  self[v::from_ny] = focusY + lengthdir_y(self[v::_dist], self[v::_dir]);
  self[v::from_nz] = 500;
  self[v::to_nx] = focusX;
  self[v::to_ny] = focusY;
  self[v::to_nz] = 20;

  line(40); self[v::_t] = ob_ow_gui[v::nav_timer];
  const Slot blended[][3] = {{v::use_cam_x, v::cam_dx, v::cam_nx},    {v::use_cam_y, v::cam_dy, v::cam_ny},
                             {v::use_from_x, v::from_dx, v::from_nx}, {v::use_from_y, v::from_dy, v::from_ny},
                             {v::use_from_z, v::from_dz, v::from_nz}, {v::use_to_x, v::to_dx, v::to_nx},
                             {v::use_to_y, v::to_dy, v::to_ny},       {v::use_to_z, v::to_dz, v::to_nz}};
  for (const auto& b : blended) self[b[0]] = lerp(self[b[1]], self[b[2]], self[v::_t]);

  line(50); global[v::ow_cam_x] = self[v::use_cam_x];
  global[v::ow_cam_y] = self[v::use_cam_y];
  line(52); LookAt(self, self[v::use_from_x], self[v::use_from_y], self[v::use_from_z], self[v::use_to_x],
                   self[v::use_to_y], self[v::use_to_z]);
  return 0;
}

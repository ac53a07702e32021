// Stand-in until the in-mission and arcade screens issue lands: draw_crosshair(),
// the mouse-aim reticle on the GUI layer while the jet steers by the mouse:
// four pieces round the aim point that spread apart as the jet's nose and
// the aim disagree, and the hit marker while the caller's timer runs.
#include "game/lang/Game.h"

namespace {

constexpr int kReticlePiece = 1285, kHitMarker = 1287, kNoReticleRoom = 17;

}  // namespace

GAME_SCRIPT(draw_crosshair) {
  if (!instance_exists(ob_player) || global[v::controller] != "keyboard" || global[v::sys_key_banktype] != 1 ||
      self[v::room] == kNoReticleRoom || ob_player[v::dead] != 0) {
    return 0;
  }
  const bool flying = ob_player[v::started] >= 1 && ob_player[v::outro] == 0;
  line(5); self[v::bloom_power_active] = lerp(self[v::bloom_power_active], flying ? 1 : 0, 0.1);
  const Value px = ob_player[v::x], py = ob_player[v::y];
  Value aimX = device_mouse_x_to_gui(0), aimY = device_mouse_y_to_gui(0);
  const bool relative = global[v::sys_mouse_relative] == 1;
  line(10); if (relative) {
    const Value reach = min(abs(ob_player[v::speed]) * 5 + 125, 175);
    aimX = room_to_gui_x(px + lengthdir_x(reach, global[v::relative_mouse_dir]));
    aimY = room_to_gui_y(py + lengthdir_y(reach, global[v::relative_mouse_dir]));
  }
  const Value toMouse = point_direction(px, py, self[v::mouse_x], self[v::mouse_y]);
  const Value spread = abs(angle_difference(ob_player[v::image_angle], toMouse)) * 0.12 * self[v::bloom_power_active];
  line(20); if (!relative || ob_player[v::started] >= 1) {
    const struct {
      double dx, dy, angle, yscale;
    } pieces[] = {{0, -1, 0, 1}, {-1, 0, 90, 1}, {0, 1, 0, -1}, {1, 0, 90, -1}};
    for (const auto& piece : pieces) {
      DrawSpriteExtDirect(kReticlePiece, 0, aimX + piece.dx * spread, aimY + piece.dy * spread, 1, piece.yscale,
                          piece.angle, c_white, 1);
    }
  }
  line(30); if (self[v::reticle_timer] > 0) DrawSpriteExtDirect(kHitMarker, 0, aimX, aimY, 1, 1, 0, c_white, 1);
  return 0;
}

// ob_camera_faketarget, Create: the camera glides from where it stands to
// this stand-in target.
#include "game/lang/Game.h"

GAME_EVENT(ob_camera_faketarget, Create, 0) {
  with (ob_camera) {
    self[v::dash_lerp_mod] = 0.1;
    line(3); self[v::dash_old_x] = self[v::x];
    line(4); self[v::dash_old_y] = self[v::y];
  }
}

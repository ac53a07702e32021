// ob_camera_faketarget, End Step: stands where the camera is told to look.
#include "game/lang/Game.h"

GAME_EVENT(ob_camera_faketarget, Step, 2) {
  self[v::x] = global[v::vic_camera_follow_x];
  line(2); self[v::y] = global[v::vic_camera_follow_y];
}

// d3d_set_perspective(enable): every camera (the default one, the views' and
// the rooms') made perspective or orthographic; perspective only in 3D mode.
#include "game/lang/Game.h"

namespace game {
namespace {

void AddCamera(Value& cameras, const Value& camera) {
  if (camera == -1) return;
  for (Value i = 0; i < array_length_1d(cameras); ++i) {
    if (cameras[i] == camera) return;
  }
  cameras[array_length_1d(cameras)] = camera;
}

}  // namespace
}  // namespace game

GAME_SCRIPT(d3d_set_perspective) {
  Value perspective = global[v::__d3d] ? Value(argument[0]) : Value(false);
  line(2); Value matrix = camera_get_proj_mat(camera_get_default());
  line(3); matrix[11] = perspective ? 1 : 0;
  line(4); camera_set_proj_mat(camera_get_default(), matrix);
  line(5); Value cameras = NewTSLArray();
  line(6); for (Value i = 0; i < 8; ++i) AddCamera(cameras, Value(self[v::view_camera][i]));
  line(7); for (Value room = self[v::room_first]; room != -1; room = room_next(room)) {
    for (Value i = 0; i < 8; ++i) {
      Value camera = room_get_camera(room, i);
      if (camera != -1) cameras[array_length_1d(cameras)] = camera;
    }
  }
  line(12); for (Value k = 0; k < array_length_1d(cameras); ++k) {
    Value camera = cameras[k];
    Value isPerspective = Value(camera_get_proj_mat(camera)[11]) != 0 ? 1 : 0;
    if (isPerspective == perspective || !(camera_get_view_width(camera) > 0)) continue;
    Value w = camera_get_view_width(camera), h = camera_get_view_height(camera);
    if (perspective) {
      camera_set_proj_mat(camera, matrix_build_projection_perspective(1, -(h / w), 1, 32000));
    } else {
      camera_set_proj_mat(camera, matrix_build_projection_ortho(w, h, -16000, 16000));
    }
  }
  return 0;
}

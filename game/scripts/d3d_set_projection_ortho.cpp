// d3d_set_projection_ortho(x, y, w, h, angle): the active camera shows the
// rectangle flat, turned by the angle.
#include "game/lang/Game.h"

GAME_SCRIPT(d3d_set_projection_ortho) {
  Value cx = argument[0] + argument[2] / 2, cy = argument[1] + argument[3] / 2;
  line(2); Value view = matrix_build_lookat(cx, cy, -16000, cx, cy, 0, dsin(-Value(argument[4])), dcos(-Value(argument[4])), 0);
  line(3); Value projection = matrix_build_projection_ortho(argument[2], argument[3], 1, 32000);
  line(4); camera_set_view_mat(camera_get_active(), view);
  line(5); camera_set_proj_mat(camera_get_active(), projection);
  line(6); camera_apply(camera_get_active());
  return 0;
}

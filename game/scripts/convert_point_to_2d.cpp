// convert_point_to_2d(x, y, z, camera): [x, y] on the GUI layer of the 3D
// point as the camera shows it; [-1000, -1000] for a point on or behind the
// camera's plane.
#include "game/lang/Game.h"

GAME_SCRIPT(convert_point_to_2d) {
  const Value &x = argument[0], &y = argument[1], &z = argument[2];
  line(2); Value m = matrix_multiply(camera_get_view_mat(argument[3]), camera_get_proj_mat(argument[3]));
  line(3); Value halfWidth = display_get_gui_width() / 2, halfHeight = display_get_gui_height() / 2;
  line(4); Value w = ((x * m[3] + y * m[7]) + z * m[11]) + m[15];
  line(5); if (!(w > 0)) return NewTSLArray(-1000, -1000);
  line(6); Value px = (((x * m[0] + y * m[4]) + z * m[8]) + m[12]) / w;
  line(7); Value py = (((x * m[1] + y * m[5]) + z * m[9]) + m[13]) / w;
  line(8); return NewTSLArray(halfWidth + px * halfWidth, halfHeight - py * halfHeight);
}

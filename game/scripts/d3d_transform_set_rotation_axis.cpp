// d3d_transform_set_rotation_axis(xa, ya, za, angle): the world matrix turns
// about the axis through the origin.
#include "game/lang/Game.h"

GAME_SCRIPT(d3d_transform_set_rotation_axis) {
  Value c = dcos(-Value(argument[3])), s = dsin(-Value(argument[3]));
  line(2); Value t = 1 - c;
  line(3); Value length = sqrt(sqr(argument[0]) + sqr(argument[1]) + sqr(argument[2]));
  line(4); Value x = argument[0] / length, y = argument[1] / length, z = argument[2] / length;
  line(5); Value m = NewTSLArray(t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0,
                                 t * x * y - s * z, t * y * y + c, t * y * z + s * x, 0,
                                 t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0,
                                 0, 0, 0, 1);
  line(9); matrix_set(2, m);
  return 0;
}

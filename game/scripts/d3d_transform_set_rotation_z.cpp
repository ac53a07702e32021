// d3d_transform_set_rotation_z(angle): the world matrix turns about z.
#include "game/lang/Game.h"

GAME_SCRIPT(d3d_transform_set_rotation_z) {
  Value c = dcos(argument[0]), s = dsin(argument[0]);
  line(2); Value m = matrix_build_identity();
  line(3); m[0] = c;
  m[1] = -s;
  m[4] = s;
  m[5] = c;
  line(7); matrix_set(2, m);
  return 0;
}

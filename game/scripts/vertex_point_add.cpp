// vertex_point_add(buffer, x, y, z, nx, ny, nz, colour, alpha, u, v): one
// whole vertex of position, normal, colour and texture coordinate.
#include "game/lang/Game.h"

GAME_SCRIPT(vertex_point_add) {
  vertex_position_3d(argument[0], argument[1], argument[2], argument[3]);
  line(2); vertex_normal(argument[0], argument[4], argument[5], argument[6]);
  line(3); vertex_colour(argument[0], argument[7], argument[8]);
  line(4); vertex_texcoord(argument[0], argument[9], argument[10]);
  return 0;
}

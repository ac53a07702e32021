// d3d_vertex_normal_texture(x, y, z, nx, ny, nz, u, v): a vertex of the open
// primitive in the draw colour, its texture coordinate mapped into the
// texture's rectangle.
#include "game/lang/Game.h"

GAME_SCRIPT(d3d_vertex_normal_texture) {
  const Value buffer = global[v::__d3dPrimBuffer];
  line(2); vertex_position_3d(buffer, argument[0], argument[1], argument[2]);
  line(3); vertex_normal(buffer, argument[3], argument[4], argument[5]);
  // The alpha is read before the colour, whatever order C++ gives the
  // arguments.
  line(4); const Value alpha = draw_get_alpha();
  vertex_colour(buffer, draw_get_colour(), alpha);
  line(5); vertex_texcoord(buffer, global[v::__d3dPrimTexX] + argument[6] * global[v::__d3dPrimTexW],
                           global[v::__d3dPrimTexY] + argument[7] * global[v::__d3dPrimTexH]);
  return 0;
}

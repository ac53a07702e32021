// d3d_draw_wall(x1, y1, z1, x2, y2, z2, texture, hrepeat, vrepeat): a
// textured upright quad from (x1, y1) to (x2, y2), from z1 to z2.
#include "game/scripts/D3DCompat.h"

GAME_SCRIPT(d3d_draw_wall) {
  DrawPlaneQuad(argument, QuadPlane::Wall);
  return 0;
}

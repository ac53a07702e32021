// d3d_draw_floor(x1, y1, z1, x2, y2, z2, texture, hrepeat, vrepeat): a
// textured quad from corner 1 to corner 2 across x and z.
#include "game/scripts/D3DCompat.h"

GAME_SCRIPT(d3d_draw_floor) {
  DrawPlaneQuad(argument, QuadPlane::Floor);
  return 0;
}

// d3d_primitive_end(): submits the open primitive; a message when none is
// open.
#include "game/lang/Game.h"

GAME_SCRIPT(d3d_primitive_end) {
  if (global[v::__d3dPrimKind] == -1) {
    line(2); show_debug_message("d3d_primitive_end :: with no d3d_primitive_begin ");
    return 0;
  }
  line(5); vertex_end(global[v::__d3dPrimBuffer]);
  line(6); vertex_submit(global[v::__d3dPrimBuffer], global[v::__d3dPrimKind], global[v::__d3dPrimTex]);
  line(7); global[v::__d3dPrimKind] = -1;
  return 0;
}

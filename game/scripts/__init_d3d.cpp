// __init_d3d: the globals of the 3D compatibility scripts: 3D mode off, a
// camera of its own, and the one vertex buffer and format every primitive
// is built in (3D position, normal, colour, texture coordinate).
#include "game/lang/Game.h"

GAME_SCRIPT(__init_d3d) {
  global[v::__d3d] = false;
  line(2); global[v::__d3dDepth] = 0;
  line(3); global[v::__d3dCamera] = camera_create();
  line(4); global[v::__d3dPrimKind] = -1;
  line(5); global[v::__d3dPrimTex] = -1;
  line(6); global[v::__d3dPrimBuffer] = vertex_create_buffer();
  line(7); vertex_format_begin();
  line(8); vertex_format_add_position_3d();
  line(9); vertex_format_add_normal();
  line(10); vertex_format_add_colour();
  line(11); vertex_format_add_textcoord();
  line(12); global[v::__d3dPrimVF] = vertex_format_end();
  line(13); global[v::__d3dDeprecatedMessage] = NewTSLArray(0);
  return 0;
}

// d3d_primitive_begin_texture(kind, texture): opens the one primitive that is
// built at a time, in the shared vertex buffer, over the texture's rectangle.
#include "game/lang/Game.h"

GAME_SCRIPT(d3d_primitive_begin_texture) {
  if (global[v::__d3dPrimKind] != -1) {
    line(2); show_debug_message("ERROR : cannot begin a primitive before end called on previous");
  }
  line(4); global[v::__d3dPrimKind] = argument[0];
  line(5); global[v::__d3dPrimTex] = argument[1];
  line(6); Value uvs = texture_get_uvs(argument[1]);
  line(7); global[v::__d3dPrimTexX] = uvs[0];
  global[v::__d3dPrimTexY] = uvs[1];
  global[v::__d3dPrimTexW] = uvs[2] - uvs[0];
  global[v::__d3dPrimTexH] = uvs[3] - uvs[1];
  line(11); vertex_begin(global[v::__d3dPrimBuffer], global[v::__d3dPrimVF]);
  return 0;
}

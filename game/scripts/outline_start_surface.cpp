// outline_start_surface(thickness, colour, surface, [accuracy],
// [tolerance]): sets the outline shader for a surface's texture.
#include "game/lang/Game.h"
#include "game/scripts/OutlineShader.h"

GAME_SCRIPT(outline_start_surface) {
  const Value surface = argument[2];
  line(2); shader_set(kOutlineShader);
  line(3); const Value texture = surface_get_texture(surface);
  line(4); SetOutlineUniforms(argument, texture, texture_get_uvs(texture));
  return 0;
}

// outline_start(thickness, colour, [sprite], [accuracy], [tolerance]): sets
// the outline shader for the caller's current frame of the sprite (its own
// sprite unless one is given); draw, then outline_end.
#include "game/lang/Game.h"
#include "game/scripts/OutlineShader.h"

GAME_SCRIPT(outline_start) {
  const Value sprite = argument.count() > 2 ? Value(argument[2]) : Value(self[v::sprite_index]);
  line(2); shader_set(kOutlineShader);
  line(3); const Value texture = sprite_get_texture(sprite, self[v::image_index]);
  line(4); SetOutlineUniforms(argument, texture, sprite_get_uvs(sprite, self[v::image_index]));
  return 0;
}

// buffer_getpixel_begin(surface): a new buffer holding a copy of the
// surface's pixels, four bytes each, top row first; the caller owns it.
#include "game/lang/Game.h"

GAME_SCRIPT(buffer_getpixel_begin) {
  const Value width = surface_get_width(argument[0]);
  const Value height = surface_get_height(argument[0]);
  line(3); const Value buffer = buffer_create(width * height * 4, 1, 1);
  line(4); buffer_get_surface(buffer, argument[0], 0, 0, 0);
  line(5); return buffer;
}

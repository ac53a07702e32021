// draw_sprite_pos_init(): the vertex format of the perspective quads:
// colour, 2D position, and a "normal" that carries u*q, v*q and q.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_sprite_pos_init) {
  vertex_format_begin();
  line(2); vertex_format_add_colour();
  line(3); vertex_format_add_position();
  line(4); vertex_format_add_normal();
  line(5); global[v::format_perspective] = vertex_format_end();
  return 0;
}

// vertex_format_create_simple([normal], [colour], [texcoord], [two custom
// texcoords]): a vertex format of a 3D position and the elements the flags
// ask for, in that fixed order; missing flags count as false.
#include "game/lang/Game.h"

GAME_SCRIPT(vertex_format_create_simple) {
  const auto asks = [&argument](int k) { return argument.count() > k && Value(argument[k]); };
  vertex_format_begin();
  line(2); vertex_format_add_position_3d();
  line(3); if (asks(0)) vertex_format_add_normal();
  line(4); if (asks(1)) vertex_format_add_color();
  line(5); if (asks(2)) vertex_format_add_texcoord();
  line(6); if (asks(3)) {
    vertex_format_add_custom(3, 4);
    vertex_format_add_custom(3, 4);
  }
  line(10); return vertex_format_end();
}

// draw_slant(x1, y1, x2, y2, width, direction, colour, alpha1, alpha2): a
// band on the segment, pushed out by the width along the direction, fading
// from alpha1 to alpha2. The arguments stay in the caller's variables.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_slant) {
  self[v::_x1] = argument[0];
  self[v::_y1] = argument[1];
  self[v::_x2] = argument[2];
  self[v::_y2] = argument[3];
  self[v::_w] = argument[4];
  self[v::_dir] = argument[5];
  self[v::_col] = argument[6];
  self[v::_a1] = argument[7];
  self[v::_a2] = argument[8];
  const Value dx = lengthdir_x(self[v::_w], self[v::_dir]);
  const Value dy = lengthdir_y(self[v::_w], self[v::_dir]);
  line(10); draw_primitive_begin(pr_trianglestrip);
  line(11); draw_vertex_color(self[v::_x1], self[v::_y1], self[v::_col], self[v::_a1]);
  line(12); draw_vertex_color(self[v::_x1] + dx, self[v::_y1] + dy, self[v::_col], self[v::_a1]);
  line(13); draw_vertex_color(self[v::_x2], self[v::_y2], self[v::_col], self[v::_a2]);
  line(14); draw_vertex_color(self[v::_x2] + dx, self[v::_y2] + dy, self[v::_col], self[v::_a2]);
  line(15); draw_primitive_end();
  return 0;
}

// sc_3d_rotate_z(unused, x, y): the world matrix turns with the clock (50
// degrees a second) about the line parallel to z through (x, y).
#include "game/lang/Game.h"

GAME_SCRIPT(sc_3d_rotate_z) {
  Value angle = self[v::current_time] / 20;
  line(2); self[v::mat1] = matrix_build(-Value(argument[1]), -Value(argument[2]), 0, 0, 0, 0, 1, 1, 1);
  line(3); self[v::mat2] = matrix_build(0, 0, 0, 0, 0, angle, 1, 1, 1);
  line(4); self[v::mat3] = matrix_build(argument[1], argument[2], 0, 0, 0, 0, 1, 1, 1);
  line(5); self[v::mat_rot] = matrix_multiply(self[v::mat1], self[v::mat2]);
  line(6); self[v::mat_return] = matrix_multiply(self[v::mat_rot], self[v::mat3]);
  line(7); matrix_set(2, self[v::mat_return]);
  return 0;
}

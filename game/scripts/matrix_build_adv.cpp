// matrix_build_adv(t xyz, pivot xyz, angles xyz, scale xyz): a transform that
// scales along the model's own axes about the pivot, rotates there, then
// moves back to the pivot offset by the translation.
#include "game/lang/Game.h"

GAME_SCRIPT(matrix_build_adv) {
  const Value &px = argument[3], &py = argument[4], &pz = argument[5];
  const Value &sx = argument[9], &sy = argument[10], &sz = argument[11];
  line(2); Value scaled = matrix_build(-px * sx, -py * sy, -pz * sz, 0, 0, 0, sx, sy, sz);
  line(3); Value rotated = matrix_build(0, 0, 0, argument[6], argument[7], argument[8], 1, 1, 1);
  line(4); Value moved = matrix_build(argument[0] + px, argument[1] + py, argument[2] + pz, 0, 0, 0, 1, 1, 1);
  line(5); return matrix_multiply(matrix_multiply(scaled, rotated), moved);
}

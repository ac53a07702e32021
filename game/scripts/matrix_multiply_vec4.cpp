// matrix_multiply_vec4(matrix, vector): the matrix's rows against the
// four-component vector; undefined unless given 16 and 4 numbers.
#include "game/lang/Game.h"

GAME_SCRIPT(matrix_multiply_vec4) {
  Value m = argument[0], v4 = argument[1];
  line(2); if (!(is_array(m) && array_length_1d(m) == 16 && is_array(v4) && array_length_1d(v4) == 4)) return Value();
  line(3); Value result = NewTSLArray();
  for (int k = 0; k < 4; ++k) {
    result[k] = ((m[4 * k] * v4[0] + m[4 * k + 1] * v4[1]) + m[4 * k + 2] * v4[2]) + m[4 * k + 3] * v4[3];
  }
  line(6); return result;
}

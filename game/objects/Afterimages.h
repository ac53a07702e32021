// The afterimage trail that the player's jet and the enemy bullet leave:
// every `step` frames the rows of `draw_array` move down one and row 0 takes
// the current frame, position and angle at full strength; every row fades
// by 0.08 a frame. Columns: image index, x, y, angle, strength.
#pragma once

#include "game/lang/Game.h"

namespace game {

inline void RecordAfterimages(Instance& self) {
  if (self[v::array_step] <= 0) {
    for (Value row = self[v::amount]; row >= 0; --row) {
      for (int column = 0; column < 5; ++column) self[v::draw_array][row + 1][column] = self[v::draw_array][row][column];
    }
    self[v::draw_array][0][0] = self[v::image_index];
    self[v::draw_array][0][1] = self[v::x];
    self[v::draw_array][0][2] = self[v::y];
    self[v::draw_array][0][3] = self[v::image_angle];
    self[v::draw_array][0][4] = 1;
    self[v::array_step] = self[v::step];
  } else {
    self[v::array_step] -= 1;
  }
  for (Value row = 0; row < self[v::amount]; ++row) self[v::draw_array][row][4] -= 0.08;
}

}  // namespace game

// camera_ow_collision(x, y, direction, half length): 1 when one of nine
// points on a segment across the direction, centred on (x, y), lies on
// land in the overworld's mask, else 0. The working values of the last
// point and, on a hit, bounce_return stay on the caller.
#include "game/lang/Game.h"

GAME_SCRIPT(camera_ow_collision) {
  const Value x = argument[0], y = argument[1];
  line(2); for (int i = -4; i <= 4; ++i) {
    self[v::xlen] = Value(i) / 4 * argument[3];
    self[v::test_dir] = argument[2];
    line(5); self[v::_x] = x + lengthdir_x(self[v::xlen], self[v::test_dir] - 90);
    self[v::_y] = y + lengthdir_y(self[v::xlen], self[v::test_dir] - 90);
    line(7); self[v::uX] = (self[v::_x] - global[v::model_xoff1]) / global[v::model_xoff2] * global[v::map_w];
    self[v::uY] = (self[v::_y] - global[v::model_yoff1]) / global[v::model_yoff2] * global[v::map_h];
    line(9); self[v::x_map] = round(clamp(self[v::uX] / global[v::map_size_mod], 0, global[v::map_w]));
    self[v::y_map] = round(clamp(self[v::uY] / global[v::map_size_mod], 0, global[v::map_h]));
    line(11); self[v::_col] = buffer_getpixel_r(global[v::map_buff], self[v::x_map], self[v::y_map], global[v::map_w],
                                                 global[v::map_h]);
    line(12); if (self[v::_col] > 0) {
      self[v::bounce_return] = 1;
      return 1;
    }
  }
  return 0;
}

// carrier_collision(x, y, heading): tests the carrier's hull outline at a
// proposed position against the map mask: a red pixel is a hard obstacle, a
// green one land (passable only while airborne). Sets the carrier's bounce
// flags; its working values stay on the carrier. 1 at the first hit.
#include "game/lang/Game.h"

namespace game {
namespace {

// Maps the test point at (`xlen` across, `ylen` along the heading) to a
// mask pixel and reads it.
bool PointHits(const Instance& self, const Arguments& argument) {
  self[v::test_dir] = argument[2];
  self[v::_x] = argument[0] + lengthdir_x(self[v::xlen], self[v::test_dir] - 90) + lengthdir_x(self[v::ylen], self[v::test_dir]);
  self[v::_y] = argument[1] + lengthdir_y(self[v::xlen], self[v::test_dir] - 90) + lengthdir_y(self[v::ylen], self[v::test_dir]);
  self[v::uX] = (self[v::_x] - global[v::model_xoff1]) / global[v::model_xoff2] * global[v::map_w];
  self[v::uY] = (self[v::_y] - global[v::model_yoff1]) / global[v::model_yoff2] * global[v::map_h];
  // Clamped to the last pixel, not one past it: a point beyond the map
  // reads the border, never the outside of the buffer (which reads clear).
  self[v::x_map] = round(clamp(self[v::uX] / global[v::map_size_mod], 0, global[v::map_w] - 1));
  self[v::y_map] = round(clamp(self[v::uY] / global[v::map_size_mod], 0, global[v::map_h] - 1));
  self[v::_col] = buffer_getpixel_r(global[v::map_buff], self[v::x_map], self[v::y_map], global[v::map_w], global[v::map_h]);
  if (self[v::_col] > 0) {
    self[v::bounce_return] = 1;
    return true;
  }
  if (!global[v::s_carrier_airborne][global[v::current_mode_played]]) {
    self[v::_land] = buffer_getpixel_g(global[v::map_buff], self[v::x_map], self[v::y_map], global[v::map_w], global[v::map_h]);
    if (self[v::_land] > 0) {
      self[v::bounce_shore] = 1;
      self[v::bounce_return] = 1;
      return true;
    }
  }
  return false;
}

}  // namespace
}  // namespace game

GAME_SCRIPT(carrier_collision) {
  // Front and rear edges, then the two sides; the corners come twice.
  line(2); for (self[v::xx] = -self[v::x_tests]; self[v::xx] <= self[v::x_tests]; self[v::xx] += 1) {
    self[v::xlen] = self[v::xx] / self[v::x_tests] * self[v::ship_width];
    self[v::ylen] = self[v::ship_height];
    if (PointHits(self, argument)) return 1;
    self[v::ylen] = -self[v::ship_height];
    if (PointHits(self, argument)) return 1;
  }
  line(10); for (self[v::yy] = -self[v::y_tests]; self[v::yy] <= self[v::y_tests]; self[v::yy] += 1) {
    self[v::xlen] = self[v::ship_width];
    self[v::ylen] = self[v::yy] / self[v::y_tests] * self[v::ship_height];
    if (PointHits(self, argument)) return 1;
    self[v::xlen] = -self[v::ship_width];
    if (PointHits(self, argument)) return 1;
  }
  line(18); return 0;
}

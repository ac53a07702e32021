// The shot's hit or miss moves the accuracy bonus; the arcade's bonus blast
// may follow at the end of the beam.
#include "game/lang/Game.h"

GAME_EVENT(ob_laser_alt, Destroy, 0) {
  global[v::score_bulletbonus] += self[v::shot_hit] == 1 ? Value(0.03) : Value(-0.0125);
  global[v::score_bulletbonus] = clamp(global[v::score_bulletbonus], 1, 2);
  line(2); if (self[v::shot_hit] == 1) {
    explode_upgrade(self[v::hit_x], self[v::hit_y]);
  } else {
    explode_upgrade(self[v::ld_x_miss], self[v::ld_y_miss]);
  }
}

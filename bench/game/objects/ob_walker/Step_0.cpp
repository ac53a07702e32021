// The measured Step event: arithmetic on instance variables, a built-in
// call and a comparison (bench/game_code.cpp spells out the same event in
// direct runtime calls).
#include "game/lang/Game.h"

GAME_EVENT(ob_walker, Step, 0) {
  self[v::speed] += self[v::accel];
  line(2); self[v::dist] = point_distance(0, 0, self[v::speed], self[v::accel]);
  line(3); if (self[v::dist] > 100) self[v::speed] = 0;
}

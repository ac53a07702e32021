// Stand-in until the boss issue of ob_finalboss lands: the boss moves by its
// speeds (even while deactivated), slowed by its friction.
#include "game/lang/Game.h"

GAME_EVENT(ob_finalboss, Step, 0) {
  self[v::x] += self[v::x_spd];
  self[v::y] += self[v::y_spd];
  self[v::x_spd] *= self[v::fric];
  self[v::y_spd] *= self[v::fric];
}

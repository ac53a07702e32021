// The first contact tells the jet the dash connected: half the heat, and the
// roll may finish.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_dash_trail, Other, 10) {
  if (!self[v::returned_gauge]) {
    self[v::returned_gauge] = 1;
    with (ob_player) {
      self[v::afterburn_dash_return] = 1;
      self[v::rl] = 2;
    }
  }
}

// Stand-in until the surface enemies issue lands: ob_enemy_boat_small carries
// only the hull points that the boat hunts weaken.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy_boat_small, Create, 0) {
  event_inherited();
  self[v::hp] = 100;
}

// ob_ground, collision with the player's jet: spray at the water line.
#include "game/lang/Game.h"

GAME_EVENT(ob_ground, Collision, ob_player) {
  if (other[v::dead] != 0) return;
  line(2); if (global[v::location] != "ocean") return;
  line(3); part_particles_create(global[v::ps_watersplash], other[v::x], self[v::y] + 2, global[v::pt_watersplash], 1);
}

// ob_effect_crash, collision with the ground and sea: a splash at the water
// line on ocean levels (not for the pieces that make none), then the end.
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash, Collision, ob_ground) {
  if (self[v::sprite_index] != 1277 && global[v::location] == "ocean") {
    part_particles_create(global[v::ps_watersplash_alt], self[v::x], other[v::y] + 2, global[v::pt_watersplash_alt], 1);
  }
  line(4); instance_destroy();
}

// ob_enemy1_rocket, collision with the ground and sea: a rocket launched
// under water surfaces; any other rocket ends here, quietly in the sea.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy1_rocket, Collision, ob_ground) {
  if (self[v::underwater]) {
    line(2); self[v::y] -= 64;
    // Without ground below, the search stops at the room's floor.
    line(3); while (!place_meeting(self[v::x], self[v::y] + 3, ob_ground) && self[v::y] < self[v::room_height]) {
      self[v::y] += 2;
    }
    line(4); self[v::y] -= 3;
    line(5); self[v::underwater] = 0;
    line(6); if (global[v::location] == "ocean") {
      part_particles_create(global[v::ps_watersplash_alt], self[v::x], ob_ground[v::y] + 2, global[v::pt_watersplash_alt], 1);
    }
    return;
  }
  line(9); if (global[v::location] == "ocean") self[v::dead_by_player] = 1;
  line(10); instance_destroy();
}

// infinite_spawn_drone: once the drone upgrade is taken, a dying enemy
// (self) may leave a player drone behind; the chance grows with every
// death that leaves none and starts again at 0 after a drone.
#include "game/lang/Game.h"

GAME_SCRIPT(infinite_spawn_drone) {
  line(1); if (global[v::current_mode_played] != 2 || ob_infinitegamecontroller[v::upgrade_drone_spawn] != 1) return 0;
  line(2); if (irandom_range(0, 100) <= ob_infinitegamecontroller[v::upgrade_drone_chance]) {
    line(3); self[v::drone] = instance_create(self[v::x], self[v::y], ob_player_drone);
    const Value drone = self[v::drone];
    line(4); drone[v::direction] = self[v::direction] + 180;
    line(5); drone[v::alarm][1] = 600;
    drone[v::damage] = 10;
    drone[v::hp] = 100;
    drone[v::range] = 600;
    line(9); ob_infinitegamecontroller[v::upgrade_drone_chance] = 0;
  } else {
    line(11); ob_infinitegamecontroller[v::upgrade_drone_chance] += 1.5;
  }
  return 0;
}

// The jet's burning wreck; the jet hands it its look and last motion. Half
// of the wrecks burst once more after a while.
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash_player, Create, 0) {
  self[v::papa] = 0;
  self[v::dir] = 0;
  self[v::spd] = 0;
  self[v::dir_mod] = irandom_range(-10, 10);
  self[v::spd_mod] = random_range(1, 2);
  self[v::alarm][0] = 1;
  self[v::ii] = choose(0, 1);
  if (self[v::ii] == 0) self[v::alarm][1] = irandom_range(15, 60);
}

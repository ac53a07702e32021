// sc_fish_drop: draws the catch of the fishing mini-game (self is the
// overworld interface).
#include "game/lang/Game.h"

GAME_SCRIPT(sc_fish_drop) {
  self[v::fsg_drop] = irandom_range(0, 3);
  line(2); self[v::fsg_drop_name] = lang[v::ow_fish_name][self[v::fsg_drop]];
  return 0;
}

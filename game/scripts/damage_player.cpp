// Stand-in until the Game rules issue lands: damage_player(damage, source) takes the damage off the jet and names the source.
#include "game/lang/Game.h"

GAME_SCRIPT(damage_player) {
  if (!instance_exists(ob_player)) return 0;
  line(2); ob_player[v::hp] -= argument[0];
  line(3); global[v::last_hit_source] = argument[1];
  return 0;
}

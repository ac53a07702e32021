// Stand-in until the Game rules issue lands: sc_firerate_boost starts the
// jet's perfect-evasion reward. Here it only counts the rewards and sets the
// jet's cooldown, so that one dash rewards once.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_firerate_boost) {
  global[v::firerate_boosts] += 1;
  self[v::firerateboost_cooldown] = 1;
  return 0;
}

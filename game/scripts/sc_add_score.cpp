// Stand-in until the Game rules issue lands: sc_add_score(base, combo_gain) counts the kill.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_add_score) {
  global[v::s_stat_kills] += 1;
  return 0;
}

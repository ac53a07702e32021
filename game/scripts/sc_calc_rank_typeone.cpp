// Stand-in until the Game rules issue lands: sc_calc_rank_typeone computes the live rank on
// the calling display; until then the rank stays where it is.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_calc_rank_typeone) {
  return 0;
}

// sc_calc_rank_typeone: the HUD's live rank of a time-based mission.
#include "game/scripts/LiveRank.h"

GAME_SCRIPT(sc_calc_rank_typeone) {
  line(1); if (!instance_exists(ob_scoresystem)) return 0;
  line(2); RankTime(self, global[v::score_time_frames]);
  return 0;
}

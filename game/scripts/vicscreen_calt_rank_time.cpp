// vicscreen_calt_rank_time: the results screen's rank of a time-based
// mission, from the time the screen recorded.
#include "game/scripts/LiveRank.h"

GAME_SCRIPT(vicscreen_calt_rank_time) {
  line(1); if (!instance_exists(ob_scoresystem)) return 0;
  line(2); RankTime(self, self[v::s_time]);
  return 0;
}

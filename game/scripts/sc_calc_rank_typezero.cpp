// sc_calc_rank_typezero: the HUD's live rank of a score-based mission, with
// a flash of the rank bar when the rank changes.
#include "game/scripts/LiveRank.h"

GAME_SCRIPT(sc_calc_rank_typezero) {
  line(1); if (!instance_exists(ob_scoresystem)) return 0;
  line(2); const Value score = global[v::score_hit] + global[v::score_timebonus];
  const RankThresholds t = CurrentThresholds();
  // Ties go to the worse rank: a score on a threshold has not passed it.
  line(3); Value rank = 6;
  for (int i = 5; i >= 0; --i) {
    if (score > t.at[i]) rank = i;
  }
  self[v::rank_current] = rank;
  line(10); const int r = rank.Int();
  if (r == 0) {
    self[v::rank_progress] = 1;
  } else if (r == 6) {
    self[v::rank_progress] = score / t.at[5];
  } else {
    self[v::rank_progress] = (score - t.at[r]) / (t.at[r - 1] - t.at[r]);
  }
  line(20); if (self[v::old_step_rank] > self[v::rank_current]) {
    self[v::rank_addflash] = 1;
    self[v::rb_scale_addscore] = 1.1;
  }
  line(24); if (self[v::old_step_rank] < self[v::rank_current]) {
    self[v::rank_addflash] = 1;
    self[v::rb_scale_addscore] = 1.5;
  }
  line(28); self[v::old_step_rank] = self[v::rank_current];
  line(29); if (global[v::won] != 1) global[v::vicscreen_progress] = self[v::rank_progress] * 72;
  return 0;
}

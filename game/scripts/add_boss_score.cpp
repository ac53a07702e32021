// add_boss_score(points, x, y): a defeated boss's fixed award, with its
// popup at the boss's position whatever the popup setting.
#include "game/lang/Game.h"
#include "game/scripts/ScorePopup.h"

GAME_SCRIPT(add_boss_score) {
  self[v::total_score_added] = argument[0] * global[v::ac_score_multiplier];
  // An arcade multiplier of 0 (never set) counts as 1 rather than wiping
  // the score with a division by zero.
  line(2); Value divisor = global[v::arcade_score_mult];
  if (divisor == 0) divisor = 1;
  global[v::score_hit] += self[v::total_score_added] / divisor;
  line(3); ShowScorePopup(self, argument[1], argument[2], self[v::total_score_added], self[v::total_score_added]);
  return 0;
}

// stats_reset(all): clears the per-attempt statistics; with `all` also the
// totals over the attempts of a mission and the retry count.
#include "game/lang/Game.h"

GAME_SCRIPT(stats_reset) {
  for (Slot counter : {v::stat_rolls, v::stat_weapon, v::stat_weapon_charged, v::stat_afterburn_seconds,
                       v::stat_shots}) {
    global[counter] = 0;
  }
  line(6); if (Value(argument[0])) {
    for (Slot total : {v::total_stat_rolls, v::total_stat_weapon, v::total_stat_weapon_charged,
                       v::total_stat_afterburn_seconds, v::total_stat_shots, v::stat_retries}) {
      global[total] = 0;
    }
  }
  return 0;
}

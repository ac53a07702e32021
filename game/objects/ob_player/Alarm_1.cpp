// ob_player, alarm 1: the blink while invulnerable; it stops once the
// invulnerability has ended.
#include "game/lang/Game.h"

GAME_EVENT(ob_player, Alarm, 1) {
  if (self[v::nerability_mode] == 1) {
    line(2); self[v::alarm][1] = self[v::nerab_merge_time];
    line(3); self[v::nerab_merge] = self[v::nerab_merge] == 0 ? 1 : 0;
  }
}

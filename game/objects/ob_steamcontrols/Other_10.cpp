// ob_steamcontrols, user event 0: clears the per-room counters and the
// results-screen check.
#include "game/lang/Game.h"

GAME_EVENT(ob_steamcontrols, Other, 10) {
  self[v::checked_vic_achieves] = 0;
  line(2); global[v::hacked_rocket_num] = 0;
  line(3); global[v::unguided_hits] = 0;
}

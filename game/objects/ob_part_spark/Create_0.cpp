// ob_part_spark, Create: an ember of the results screen's spark shower.
#include "game/lang/Game.h"

GAME_EVENT(ob_part_spark, Create, 0) {
  self[v::global_speed] = 1;
  line(2); self[v::max_life] = 190;
  line(3); event_user(0);
}

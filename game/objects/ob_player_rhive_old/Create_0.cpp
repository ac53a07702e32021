// The older swarm rocket: damage and radius from the weapon table's hive
// row, the nearest boss part (else enemy) as its first target.
#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rhive_old, Create, 0) {
  self[v::should_explode] = 1;
  self[v::number] = 1;
  self[v::dmg] = global[v::pl_weapon][self[v::number]][1];
  self[v::aoe] = global[v::pl_weapon][self[v::number]][5];
  line(2); self[v::offx] = 0;
  self[v::offy] = 0;
  line(3); rockets::ChooseNearestTarget(self, true);
  line(4); rockets::StartFlight(self, 0.25);
  line(5); self[v::alarm][0] = 180;
}

// ob_globalai, Alarm 0: the heat + 1 enemies nearest to the player jet
// become the attackers, every other enemy is unmarked.
#include "game/lang/Game.h"

GAME_EVENT(ob_globalai, Alarm, 0) {
  self[v::heat] = global[v::ai_attackers] - global[v::ai_health_bonus];
  line(2); if (global[v::newgameplus]) self[v::heat] += 2;
  line(3); self[v::heat] = clamp(self[v::heat], 1, 9999);
  line(4); self[v::i] = self[v::heat] + 1;
  line(5); if (instance_exists(ob_enemy_papa)) ob_enemy_papa[v::forced_engage] = 0;
  line(6); while (self[v::i] > 0) {
    if (instance_exists(ob_enemy_papa)) {
      self[v::target_enemy] = instance_nth_nearest(ob_player[v::x], ob_player[v::y], ob_enemy_papa, self[v::i]);
      Of(self[v::target_enemy])[v::target_rand] = 0;
      Of(self[v::target_enemy])[v::forced_engage] = 1;
    }
    self[v::i] -= 1;
  }
  line(14); self[v::alarm][0] = round(irandom_range(5, 8) * 60 * self[v::wait_multiplier]);
}

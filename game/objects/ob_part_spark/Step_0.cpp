// ob_part_spark, Step: wavers about its upward direction and burns down,
// starting again from the bottom when spent; the results screen sets the
// common speed and life.
#include "game/lang/Game.h"

GAME_EVENT(ob_part_spark, Step, 0) {
  self[v::sprk_t] = (self[v::sprk_t] + self[v::sprk_increment] * self[v::sprk_speed] * self[v::global_speed]) % 360;
  line(2); self[v::sprk_shift] = self[v::sprk_amplitude] * dsin(self[v::sprk_t]);
  line(3); self[v::direction] = self[v::default_direction] + self[v::sprk_shift];
  line(4); self[v::speed] = self[v::default_speed] * self[v::sprk_speed] * self[v::global_speed];
  line(5); self[v::sprk_life] -= self[v::sprk_speed];
  if (self[v::sprk_life] < 0) event_user(0);
  line(6); if (instance_exists(ob_victoryscreen)) {
    self[v::global_speed] = ob_victoryscreen[v::sparkspeed];
    self[v::max_life] = ob_victoryscreen[v::spark_maxlife];
  }
}

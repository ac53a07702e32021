// ob_roomcontrol_finalboss, Step: the stages of the fight, tested one after
// another so that a stage entered in this step already runs its block.
#include "game/objects/FinalBoss.h"

GAME_EVENT(ob_roomcontrol_finalboss, Step, 0) {
  if (self[v::boss_stage] == 0) finalboss::FightOverTheCity(self, other);
  line(20); if (self[v::boss_stage] == 1) finalboss::Withdraw(self);
  line(30); if (self[v::boss_stage] >= 2 && !instance_exists(ob_inmission_dialogue)) {
    global[v::show_finalboss_mid_scene] = 0;
  }
  line(33); if (self[v::boss_stage] == 2 && !instance_exists(ob_inmission_dialogue)) finalboss::ClimbToTheClouds(self, other);
  line(50); if (self[v::boss_stage] == 3) self[v::aegis_y_shift] -= 0.25;
  line(52); roomcontrol_step();
  line(53); if (self[v::boss_stage] == 3) global[v::bgm_level] = 5;
}

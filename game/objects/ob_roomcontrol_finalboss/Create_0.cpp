// ob_roomcontrol_finalboss, Create: the final boss over the city at dusk.
// Once the mission has been won in this mode (its completion mark is 2) the
// boss's withdrawal brings no nuke and waits 400 steps instead.
#include "game/objects/FinalBoss.h"

GAME_EVENT(ob_roomcontrol_finalboss, Create, 0) {
  self[v::boss_stage] = 0;
  self[v::roomcontrol] = 0;
  line(3); sc_set_bgmtrack(global[v::newgameplus] ? 5 : 8);
  line(4); global[v::bgm_level] = 4;
  line(5); roomcontrol_initialize();
  line(6); roomcontrol_capitol_dusk(1);
  line(7); bossroom::StateBossObjective();
  line(11); if (bossroom::FirstAttempt(self)) {
    const bool newGamePlusSheet = global[v::newgameplus] && finalboss::CompletionMark() == 2;
    sc_run_ingame_dialogue(newGamePlusSheet ? "Dialogue/final_boss_in_mission_start_newgameplus.csv"
                                            : "Dialogue/final_boss_in_mission_start.csv",
                           0, -1);
  }
  line(17); self[v::over_clouds_timer] = finalboss::CompletionMark() == 2 ? 400 : -1;
  line(19); instance_create_depth(0, 0, 500, ob_cloudcontrol_night);
  line(20); bossroom::NoRandomSpawnsAndSpawner();
  line(28); self[v::alarm][1] = 1;
}

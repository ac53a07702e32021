// ob_roomcontrol_core, Create: the core boss over the shore; its radio call
// comes between the objective and the rest of the boss-room set-up.
#include "game/objects/BossRoom.h"

GAME_EVENT(ob_roomcontrol_core, Create, 0) {
  roomcontrol_initialize();
  line(2); roomcontrol_backshore(1);
  line(3); sc_set_bgmtrack(5);
  line(4); global[v::bgm_level] = 4;
  line(5); bossroom::PrologueScreens(self, "favela");
  line(11); bossroom::PrologueObjective();
  line(15); global[v::dialogue_queue] = 21;
  line(16); if (bossroom::FirstAttempt(self)) sc_run_ingame_dialogue("Dialogue/Ingame/core_in_mission.csv", 0, -1);
  line(18); bossroom::PrologueRest(self, other, bossroom::Sky::kBoss);
  line(40); self[v::alarm][1] = 1;
}

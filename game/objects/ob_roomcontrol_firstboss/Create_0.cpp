// ob_roomcontrol_firstboss, Create: the first boss over the ocean, where the
// roll to evade is taught. The radio call comes after the screen objects and
// before the objective; the intro cue sounds three seconds in.
#include "game/objects/BossRoom.h"

GAME_EVENT(ob_roomcontrol_firstboss, Create, 0) {
  roomcontrol_initialize();
  line(2); roomcontrol_intro_ocean(1);
  line(3); sc_set_bgmtrack(0);
  line(4); global[v::bgm_level] = 4;
  line(5); global[v::dialogue_queue] = 0;
  line(6); bossroom::PrologueScreens(self, "ocean");
  line(12); if (bossroom::FirstAttempt(self)) sc_run_ingame_dialogue("Dialogue/Ingame/pom_pom_in_mission.csv", 0, -1);
  line(14); bossroom::PrologueObjective();
  line(18); bossroom::PrologueRest(self, other, bossroom::Sky::kBoss);
  line(38); self[v::tut_tip] = 0;
  line(40); bossroom::ArmLongCue(self, 171, 180);
}

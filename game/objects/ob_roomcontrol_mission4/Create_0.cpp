// ob_roomcontrol_mission4, Create: the serpent over the city shore, set up
// as a boss room with the first boss's sky; the serpent sets the music level
// itself during the fight. In the showcase build no conversation follows.
#include "game/objects/BossRoom.h"

GAME_EVENT(ob_roomcontrol_mission4, Create, 0) {
  roomcontrol_initialize();
  line(2); roomcontrol_cityshore(1);
  line(3); sc_set_bgmtrack(1);
  line(4); if (!global[v::sys_showmode]) global[v::dialogue_queue] = 3;
  line(5); if (bossroom::FirstAttempt(self)) sc_run_ingame_dialogue("Dialogue/Ingame/serpent_in_mission.csv", 0, -1);
  line(7); bossroom::FullPrologue(self, other, "ocean", bossroom::Sky::kBoss);
  line(30); bossroom::ArmLongCue(self, 166, 2);
}

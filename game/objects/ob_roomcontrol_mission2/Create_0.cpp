// ob_roomcontrol_mission2, Create: the submarine boss over the ocean. The
// music is set before and after the opening radio call, and the intro cue
// sounds on the second step, 0.8 seconds into it.
#include "game/objects/BossRoom.h"

GAME_EVENT(ob_roomcontrol_mission2, Create, 0) {
  roomcontrol_initialize();
  line(2); roomcontrol_ocean(1);
  line(3); sc_set_bgmtrack(2);
  line(4); global[v::bgm_level] = 4;
  line(5); global[v::dialogue_queue] = 8;
  line(6); if (bossroom::FirstAttempt(self)) sc_run_ingame_dialogue("Dialogue/Ingame/sub_in_mission.csv", 0, -1);
  line(7); sc_set_bgmtrack(2);
  line(8); bossroom::FullPrologue(self, other, "ocean", bossroom::Sky::kBoss);
  line(30); bossroom::ArmLongCue(self, 165, 2);
}

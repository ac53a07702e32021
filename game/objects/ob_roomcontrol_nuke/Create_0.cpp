// ob_roomcontrol_nuke, Create: the nuke warhead over the ocean, with no
// radio call. Its win countdown runs from 300 steps instead of 120.
#include "game/objects/BossRoom.h"

GAME_EVENT(ob_roomcontrol_nuke, Create, 0) {
  roomcontrol_initialize();
  line(2); roomcontrol_ocean(1);
  line(3); sc_set_bgmtrack(5);
  line(4); global[v::bgm_level] = 5;
  line(5); global[v::dialogue_queue] = 30;
  line(6); bossroom::PrologueScreens(self, "ocean");
  line(12); bossroom::PrologueObjective();
  line(16); ob_objective[v::winTimer] = 300;
  ob_objective[v::winTimer_default] = 300;
  line(18); bossroom::PrologueRest(self, other, bossroom::Sky::kBoss);
  line(40); self[v::alarm][1] = 1;
}

// ob_roomcontrol_blackknight, Create: the black knight in orbit. With the
// hack module the music runs one level higher and, once the objective object
// exists, the objective becomes the hack the knight's hack point offers.
#include "game/objects/BossRoom.h"

GAME_EVENT(ob_roomcontrol_blackknight, Create, 0) {
  roomcontrol_initialize();
  line(2); roomcontrol_orbit(1);
  line(3); sc_set_bgmtrack(7);
  line(4); global[v::bgm_level] = 2;
  line(5); if (global[v::hack_module] == 1) global[v::bgm_level] = 3;
  line(6); self[v::alarm][1] = 1;
  line(7); bossroom::StateBossObjective();
  line(11); if (global[v::hack_module]) {
    global[v::objective] = "hack";
    global[v::hackspot_distance] = 0;
  }
  line(15); if (bossroom::FirstAttempt(self)) {
    sc_run_ingame_dialogue("Dialogue/Ingame/black_knight_in_mission.csv", 0, -1);
  }
  line(17); bossroom::NoRandomSpawnsAndSpawner();
}

// ob_roomcontrol_mission5, Create: the armada over the capitol; the tower is
// drawn 120 pixels higher than the environment places it.
#include "game/objects/BossRoom.h"

GAME_EVENT(ob_roomcontrol_mission5, Create, 0) {
  roomcontrol_initialize();
  line(2); roomcontrol_capitolcity(1);
  line(3); sc_set_bgmtrack(4);
  line(4); global[v::bgm_level] = 4;
  line(5); global[v::dialogue_queue] = 20;
  line(6); if (bossroom::FirstAttempt(self)) {
    sc_run_ingame_dialogue("Dialogue/Ingame/armada_in_mission_start.csv", 0, -1);
  }
  line(8); self[v::triggered_end_dialogue] = 0;
  line(9); bossroom::StateBossObjective();
  line(13); bossroom::NoRandomSpawnsAndSpawner();
  line(22); self[v::aegis_staticshift] = -120;
}

// ob_roomcontrol_mission3, Create: the twin jets over the valley. Sound 205
// plays until the jet starts; sound 204 follows the opening radio call.
#include "game/objects/BossRoom.h"

GAME_EVENT(ob_roomcontrol_mission3, Create, 0) {
  roomcontrol_initialize();
  line(2); roomcontrol_valley_m7(1);
  line(3); sc_set_bgmtrack(3);
  line(4); global[v::bgm_level] = 4;
  line(5); global[v::dialogue_queue] = 12;
  line(6); if (bossroom::FirstAttempt(self)) sc_run_ingame_dialogue("Dialogue/Ingame/twin_jets_in_mission.csv", 0, -1);
  line(8); bossroom::StateBossObjective(2);
  line(12); bossroom::NoRandomSpawnsAndSpawner();
  line(21); self[v::intro_sound_lock] = 0;
  self[v::intro_sound_timer] = 2;
  self[v::alarm][1] = 1;
}

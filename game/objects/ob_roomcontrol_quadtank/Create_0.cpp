// ob_roomcontrol_quadtank, Create: the quadmech walker in the desert. The
// desert's own sky stays (one colour at every height), the music level is
// left to the walker's pods, and the intro cue is the step's.
#include "game/objects/BossRoom.h"

GAME_EVENT(ob_roomcontrol_quadtank, Create, 0) {
  roomcontrol_initialize();
  line(2); roomcontrol_desert_m7(1);
  line(3); sc_set_bgmtrack(6);
  line(4); bossroom::PrologueScreens(self, "desert");
  line(10); bossroom::PrologueObjective();
  line(14); global[v::dialogue_queue] = 22;
  line(15); if (bossroom::FirstAttempt(self)) sc_run_ingame_dialogue("Dialogue/Ingame/crab_in_mission.csv", 0, -1);
  line(17); bossroom::PrologueRest(self, other, bossroom::Sky::kEnvironment);
}

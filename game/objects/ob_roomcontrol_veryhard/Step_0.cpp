// ob_roomcontrol_veryhard, Step: the closing call at the goal; past four
// fifths of it the enemies come faster and the music rises.
#include "game/objects/MissionControl.h"

GAME_EVENT(ob_roomcontrol_veryhard, Step, 0) {
  mission::CloseOnGoal(self, "Dialogue/Ingame/fire_and_flames_in_mission_end.csv");
  line(7);
  roomcontrol_step();
  line(8);
  if (mission::LateSpawnPace(0.8, 30, 50)) global[v::bgm_level] = 4;
}

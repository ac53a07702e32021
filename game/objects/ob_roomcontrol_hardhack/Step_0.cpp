// ob_roomcontrol_hardhack, Step: past 60 per cent of the points the enemies
// come faster and the music rises (written again each step).
#include "game/objects/MissionControl.h"

GAME_EVENT(ob_roomcontrol_hardhack, Step, 0) {
  roomcontrol_step();
  line(2);
  if (mission::LateSpawnPace(0.6, 40, 65)) global[v::bgm_level] = 3;
}

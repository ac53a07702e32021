// ob_roomcontrol_superiority, Step: past 80 per cent held, shorter delays
// and the music one level up.
#include "game/objects/MissionControl.h"

GAME_EVENT(ob_roomcontrol_superiority, Step, 0) {
  roomcontrol_step();
  line(2);
  if (mission::LateSpawnPace(0.8, 55, 110)) global[v::bgm_level] = 3;
}

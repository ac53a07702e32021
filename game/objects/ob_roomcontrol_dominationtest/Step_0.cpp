// ob_roomcontrol_dominationtest, Step: past 70 per cent held, shorter delays.
#include "game/objects/MissionControl.h"

GAME_EVENT(ob_roomcontrol_dominationtest, Step, 0) {
  roomcontrol_step();
  line(2);
  mission::LateSpawnPace(0.7, 65, 120);
}

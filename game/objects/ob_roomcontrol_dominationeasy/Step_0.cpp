// ob_roomcontrol_dominationeasy, Step: past 70 per cent held, longer delays
// (also in new game plus, where they start shorter).
#include "game/objects/MissionControl.h"

GAME_EVENT(ob_roomcontrol_dominationeasy, Step, 0) {
  roomcontrol_step();
  line(2);
  mission::LateSpawnPace(0.7, 100, 240);
}

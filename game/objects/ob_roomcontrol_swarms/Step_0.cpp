// ob_roomcontrol_swarms, Step: the sky, then the score-attack rules: the clock,
// the early win at a side edge, and the time-up win or game over.
#include "game/objects/MissionControl.h"

GAME_EVENT(ob_roomcontrol_swarms, Step, 0) {
  roomcontrol_step();
  line(2);
  mission::RunScoreAttack(self, other);
}

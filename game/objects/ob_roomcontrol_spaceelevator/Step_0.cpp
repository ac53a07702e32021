// ob_roomcontrol_spaceelevator, Step: the score-attack rules; holding the
// target when the time runs out grants the space lift's achievement (again
// each step: a repeated grant changes nothing).
#include "game/objects/MissionControl.h"

GAME_EVENT(ob_roomcontrol_spaceelevator, Step, 0) {
  roomcontrol_step();
  line(2);
  if (mission::RunScoreAttack(self, other)) sc_give_achievement("ach_spaceelevator");
}

// ob_roomcontrol_spaceelevator, user event 1: the game over of a missed score target.
#include "game/objects/MissionControl.h"

GAME_EVENT(ob_roomcontrol_spaceelevator, Other, 11) { mission::GameOver(self, v::sys_sfx_volume); }

// ob_roomcontrol_swarms, user event 1: the game over of a missed score target.
#include "game/objects/MissionControl.h"

GAME_EVENT(ob_roomcontrol_swarms, Other, 11) { mission::GameOver(self, v::sys_bgm_volume); }

// ob_roomcontrol_airshow, user event 1: the game over of a missed score target.
#include "game/objects/MissionControl.h"

GAME_EVENT(ob_roomcontrol_airshow, Other, 11) { mission::GameOver(self, v::sys_bgm_volume); }

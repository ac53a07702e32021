// ob_roomcontrol_quadtank, Alarm 1: nothing; this mission's cue is the step's.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_quadtank, Alarm, 1) {}

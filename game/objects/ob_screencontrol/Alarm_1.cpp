// ob_screencontrol, Alarm 1: ends the black-and-white tint.
#include "game/lang/Game.h"

GAME_EVENT(ob_screencontrol, Alarm, 1) { self[v::use_bnw_shader] = 0; }

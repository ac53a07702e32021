// Stand-in until the issue of the camera's smaller objects lands: the blades
// stand still.
#include "game/lang/Game.h"

GAME_EVENT(ob_bg_turbine, Step, 0) {}

// ob_roomcontrol_truefinalboss, Step: the sky follows the jet's height.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_truefinalboss, Step, 0) { roomcontrol_step(); }

// ob_roomcontrol_throughknifes, Step: the sky follows the jet.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_throughknifes, Step, 0) { roomcontrol_step(); }

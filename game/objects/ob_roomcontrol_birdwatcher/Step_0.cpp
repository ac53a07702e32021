// ob_roomcontrol_birdwatcher, Step: the sky follows the jet.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_birdwatcher, Step, 0) { roomcontrol_step(); }

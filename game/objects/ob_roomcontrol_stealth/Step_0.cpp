// ob_roomcontrol_stealth, Step: the sky follows the jet.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_stealth, Step, 0) { roomcontrol_step(); }

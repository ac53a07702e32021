// ob_roomcontrol_mission_ace, Step: the sky follows the jet.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_mission_ace, Step, 0) { roomcontrol_step(); }

// ob_roomcontrol_mission_ginstory, Step: the sky follows the jet.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_mission_ginstory, Step, 0) { roomcontrol_step(); }

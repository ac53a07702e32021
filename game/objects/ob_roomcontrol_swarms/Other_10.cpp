// ob_roomcontrol_swarms, user event 0: the death slow-down of the game over.
#include "game/objects/MissionControl.h"

GAME_EVENT(ob_roomcontrol_swarms, Other, 10) { mission::DeathSlowdown(self, other); }

// ob_roomcontrol_stealthhack, user event 0: the death slow-down of the game over.
#include "game/objects/MissionControl.h"

GAME_EVENT(ob_roomcontrol_stealthhack, Other, 10) { mission::DeathSlowdown(self, other); }

// ob_objective, user event 0: the slow-motion ending of a lost mission.
#include "game/objects/MissionControl.h"

GAME_EVENT(ob_objective, Other, 10) { mission::DeathSlowdown(self, other); }

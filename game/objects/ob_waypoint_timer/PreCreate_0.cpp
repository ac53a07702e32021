// ob_waypoint_timer, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_waypoint_timer, PreCreate, 0) { event_inherited(); }

// ob_waypoint, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_waypoint, PreCreate, 0) { event_inherited(); }

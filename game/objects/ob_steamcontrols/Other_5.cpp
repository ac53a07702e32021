// ob_steamcontrols, room end: the counters belong to one room.
#include "game/lang/Game.h"

GAME_EVENT(ob_steamcontrols, Other, 5) { event_user(0); }

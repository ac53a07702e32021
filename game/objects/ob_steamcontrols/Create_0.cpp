// ob_steamcontrols, Create: the achievement watcher starts its room with
// cleared counters.
#include "game/lang/Game.h"

GAME_EVENT(ob_steamcontrols, Create, 0) { event_user(0); }

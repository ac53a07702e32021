// ob_system, Alarm 5: stands in until its code lands.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Alarm, 5) {}

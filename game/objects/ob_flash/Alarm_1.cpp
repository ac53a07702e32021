// ob_flash, Alarm 1: unused.
#include "game/lang/Game.h"

GAME_EVENT(ob_flash, Alarm, 1) {}

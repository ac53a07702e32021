// ob_target_generic, Alarm 1: ready to fire, as the jets are; nothing sets it.
#include "game/lang/Game.h"

GAME_EVENT(ob_target_generic, Alarm, 1) { self[v::reload] = 1; }

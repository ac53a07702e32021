// ob_target_generic, Step: the enemy parent's.
#include "game/lang/Game.h"

GAME_EVENT(ob_target_generic, Step, 0) { event_inherited(); }

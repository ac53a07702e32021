// ob_target_generic, Collision, ob_ground: nothing; a target neither manoeuvres nor crashes.
#include "game/lang/Game.h"

GAME_EVENT(ob_target_generic, Collision, ob_ground) {}

// ob_player, touching the ground: nothing here; the Step event decides
// what ground and water contact do.
#include "game/lang/Game.h"

GAME_EVENT(ob_player, Collision, ob_ground) {}

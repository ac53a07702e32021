// ob_enemy1_rocket, Outside room: nothing; the End Step removes the rocket
// once it is 200 pixels beyond the room.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy1_rocket, Other, 0) {}

// ob_enemy1_rocket, collision with the player's armour: the rocket bursts on it.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy1_rocket, Collision, ob_player_armor) { instance_destroy(); }

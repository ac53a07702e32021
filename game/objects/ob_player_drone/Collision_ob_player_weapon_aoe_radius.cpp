// The player's own side never hurts the drone.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_drone, Collision, ob_player_weapon_aoe_radius) {}

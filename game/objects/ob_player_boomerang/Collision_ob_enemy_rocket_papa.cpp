// An enemy rocket (the kind the armour destroys) is struck like a target.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_boomerang, Collision, ob_enemy_rocket_papa) {
  event_user(0);
}

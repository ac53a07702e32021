#include "game/lang/Game.h"

GAME_EVENT(ob_player_boomerang, Collision, ob_enemy_papa) {
  event_user(0);
}

#include "game/lang/Game.h"

GAME_EVENT(ob_player_rocket_AP, Collision, ob_enemy_papa) {
  event_user(0);
}

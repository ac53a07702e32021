#include "game/lang/Game.h"

GAME_EVENT(ob_player_bomb, Collision, ob_enemy_papa) {
  instance_destroy();
}

#include "game/lang/Game.h"

GAME_EVENT(ob_player_rocket_alt, Collision, ob_enemy_papa) {
  instance_destroy();
  line(2); global[v::s_stat_airshots] += 1;
}

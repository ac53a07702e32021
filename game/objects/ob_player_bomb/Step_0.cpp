// A bomblet with the proximity module goes off near any enemy.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_bomb, Step, 0) {
  self[v::image_angle] = self[v::direction];
  line(2); if (self[v::proxy] && global[v::s_module_state][6][global[v::current_mode_played]] == 3 &&
               distance_to_object(ob_enemy_papa) < 50) {
    instance_destroy();
  }
}

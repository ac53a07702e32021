// ob_enemy1_rocket, collision with a player projectile: one hit point per
// hit, whatever the projectile's damage.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy1_rocket, Collision, ob_player_bullet) {
  self[v::hp] -= 1;
  line(2); if (self[v::hp] <= 0) {
    instance_destroy();
    global[v::s_stat_rocketsshot] += 1;
  }
}

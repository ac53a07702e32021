// ob_enemy1_rocket, collision with the player's blast: damage scaled by the
// distance from its centre, in every frame of overlap.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy1_rocket, Collision, ob_player_weapon_aoe_radius) {
  if (other[v::hitable] != 1) return;
  line(2); Value e = distance_to_point(other[v::x], other[v::y]);
  line(3); self[v::hp] -= other[v::dmg] * (1 - e / other[v::aoe] + 0.2);
  line(4); if (self[v::hp] < 0) {
    global[v::s_stat_rocketsshot] += 1;
    instance_destroy();
  }
}

// ob_enemy0, collision with a player projectile: damage, flash, sound; the
// jet dies at once below 0.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_enemy0, Collision, ob_player_bullet) {
  jet::Flash(self);
  line(3); self[v::hp] -= other[v::dmg];
  line(4); jet::HitSound(self);
  line(5); if (self[v::hp] < 0) {
    jet::CountDuelKill(other);
    sc_check_death_damage();
    instance_destroy();
  }
}

// ob_enemy0, collision with a player projectile that may cut: damage, flash,
// sound; a cutting hit leaves two halves; the jet dies at once below 0.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_enemy0, Collision, ob_player_damage_dealer) {
  jet::Flash(self);
  line(3); if (other[v::cutdamage] == 1) self[v::crash_index] = 2;
  line(4); self[v::hp] -= other[v::dmg];
  line(5); jet::HitSound(self);
  line(6); if (self[v::hp] < 0) {
    jet::CountDuelKill(other);
    sc_check_death_damage();
    instance_destroy();
  }
}

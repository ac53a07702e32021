// ob_enemy1, collision with a player projectile that may cut: every hit
// records the weapon; the jet dies at its next Step.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_enemy1, Collision, ob_player_damage_dealer) {
  jet::Flash(self);
  line(3); if (other[v::cutdamage] == 1) self[v::crash_index] = 2;
  line(4); sc_check_death_damage();
  line(5); self[v::hp] -= other[v::dmg];
  line(6); jet::HitSound(self);
  line(7); if (self[v::hp] < 0) jet::CountDuelKill(other);
}

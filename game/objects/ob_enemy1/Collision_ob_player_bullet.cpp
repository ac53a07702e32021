// ob_enemy1, collision with a player projectile: every hit records the
// weapon; the jet dies at its next Step.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_enemy1, Collision, ob_player_bullet) {
  jet::Flash(self);
  line(3); self[v::hp] -= other[v::dmg];
  line(4); jet::HitSound(self);
  line(5); if (self[v::hp] < 0) jet::CountDuelKill(other);
  line(6); sc_check_death_damage();
}

// ob_target_generic, collision with a player projectile that may cut: the
// combo gets 60 frames again.
#include "game/objects/ob_target_generic/TrainingTarget.h"

GAME_EVENT(ob_target_generic, Collision, ob_player_damage_dealer) {
  training::Hit(self, other[v::dmg], other[v::dmg]);
  line(4); ob_target_master[v::combo_timer] = 60;
  line(5); jet::HitSound(self);
}

// ob_target_generic, collision with the player's blast: hit points by the
// distance from its centre, the combo by its full damage.
#include "game/objects/ob_target_generic/TrainingTarget.h"

GAME_EVENT(ob_target_generic, Collision, ob_player_weapon_aoe_radius) {
  if (other[v::hitable] != 1) return;
  line(2); const Value d = distance_to_point(other[v::x], other[v::y]);
  training::Hit(self, other[v::dmg] * ((1 - d / other[v::aoe]) + 0.2), other[v::dmg]);
  line(4); ob_target_master[v::combo_timer] = 60;
  line(5); jet::HitSound(self);
}

// ob_target_generic, collision with a player bullet: a stream of these keeps
// a combo alive with at most 34 frames left.
#include "game/objects/ob_target_generic/TrainingTarget.h"

GAME_EVENT(ob_target_generic, Collision, ob_player_bullet) {
  training::Hit(self, other[v::dmg], other[v::dmg]);
  line(4); if (ob_target_master[v::combo_timer] < 30) {
    ob_target_master[v::combo_timer] = ob_target_master[v::combo_timer] + 5;
  }
  line(5); jet::HitSound(self);
}

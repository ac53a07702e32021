// The outer end shrinks faster than the inner one; the streak drifts with
// the jet's fading motion and ends once the inner end is at it.
#include "game/lang/Game.h"

GAME_EVENT(ob_knockback_effect, Step, 0) {
  self[v::dist1] = self[v::dist1] * (0.5 + self[v::rnd1]);
  self[v::dist2] = self[v::dist2] * (0.75 + self[v::rnd2]);
  self[v::speed] = self[v::speed] * 0.975;
  if (self[v::dist2] < 0.05) instance_destroy();
}

// ob_inmission_dialogue, Step: the player's step, then the hold-to-skip,
// which opens after 60 steps (never in room 17) and only while the jet has
// not started.
#include "game/objects/ob_dialoguesystem/HoldToSkip.h"

GAME_EVENT(ob_inmission_dialogue, Step, 0) {
  event_inherited();
  line(2); self[v::skip_wait_timer] -= 1;
  line(3); if (self[v::skip_wait_timer] < 0 && self[v::room] != 17) {
    line(4); if (self[v::skip_t] < 1) {
      self[v::lock_skip] = 0;
      with (ob_player) {
        if (self[v::started]) other[v::lock_skip] = 1;
      }
    }
    line(9); dialogue::StepHoldToSkip(self, bool(self[v::lock_skip]));
  }
}

// ob_scoresystem, Step: the running score state of the mission: multiplier
// decay, mission clock, par-time penalty and bonus, the final scoring once
// the mission is won, and the share of the goal reached.
#include "game/objects/ob_scoresystem/FinalScore.h"

using namespace game::score;

GAME_EVENT(ob_scoresystem, Step, 0) {
  MultiplierDecay(self);
  line(2); MissionClock(self);
  line(3); TimePenaltyAndBonus(self);
  line(4); FinalScoring(self);
  line(5); GoalProgress(self, other);
}

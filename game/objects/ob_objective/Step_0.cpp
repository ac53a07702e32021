// ob_objective, Step: defeat rules, the victory step and its finish, the
// duel and domination progress, and the results screen.
#include "game/objects/ob_objective/Objective.h"

GAME_EVENT(ob_objective, Step, 0) {
  using namespace objective;
  if ((Is("hack_survival") || Is("survival")) && global[v::duel_player_kills] > 0) {
    line(2); Lose(self, lang[v::defeat_survival], false);
  }
  line(4); if (MayWin()) VictoryStep(self);
  line(5); if (MayWin()) Finish(self);
  line(6); if (Is("rivalduel")) DuelRunDry(self);
  line(7); if (Is("domination")) DominationFirst(self);
  line(8); if (global[v::objective_progress] >= global[v::objective_goal]) {
    global[v::objective_progress] = global[v::objective_goal];
  }
  line(11); if (global[v::won] && !instance_exists(ob_victoryscreen) && !self[v::victory_screen_disabled]) {
    instance_create(0, 0, ob_victoryscreen);
  }
  line(14); if (Is("domination")) DominationSecond(self);
}

// ob_victoryscreen, Draw GUI: the results screen, and the clock of its
// tally. The layout follows the window every frame; while the mission is won
// and the objective shows its surface, the opening, the score bar and its
// rank marks, the filling phases, the statistics panel, the medal, the
// hearts and the prompts follow in this order; the mission caption closes
// every frame.
#include "game/objects/ob_victoryscreen/ResultsMedal.h"
#include "game/objects/ob_victoryscreen/ResultsPanel.h"
#include "game/objects/ob_victoryscreen/ResultsPrompts.h"

GAME_EVENT(ob_victoryscreen, Draw, 64) {
  using namespace game::results;
  Layout(self);
  line(40); if (global[v::won] && instance_exists(ob_objective) && ob_objective[v::show_surface]) {
    line(41); Opening(self, other);
    line(120); DrawScoreBar(self);
    line(200); RankReach(self);
    FillingPhases(self);
    line(260); StatisticsPanel(self);
    line(330); if (self[v::start_drawing_score] && self[v::tip_prog] <= 0.05) {
      MedalSteps(self);
      DrawMedal(self);
    }
    line(360); HeartPositions(self);
    line(370); if (self[v::start_drawing_hearts] && self[v::tip_prog] < 0.05) Hearts(self);
    line(420); Prompts(self);
  }
  line(470); MissionCaption(self);
}

// ob_scoresystem, Room End: a won mission left with the jet alive and no
// results screen (which saves for itself) is saved here.
#include "game/objects/ob_scoresystem/ScoreTally.h"

GAME_EVENT(ob_scoresystem, Other, 5) {
  bool save = true;
  line(2); if (instance_exists(ob_victoryscreen)) save = false;
  line(3); if (instance_exists(ob_player) && ob_player[v::dead]) save = false;
  line(4); if (!global[v::won]) save = false;
  line(5); if (save) game::score::PostMissionSave();
  line(6); global[v::player_hp_finished] = 0;
}

// Stand-in until the Mission controllers issue lands: ob_roomcontrol_escortship sets only the progress and goal of its mission.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_escortship, Create, 0) {
  global[v::objective_progress] = 0;
  global[v::objective_goal] = 1;
}

// Stand-in until the opening and story cutscenes issue lands: ob_aegis_finalscene starts at stage -1 with prog -1, which the dusk climb moves on.
#include "game/lang/Game.h"

GAME_EVENT(ob_aegis_finalscene, Create, 0) {
  self[v::stage] = -1;
  self[v::prog] = -1;
  self[v::img] = 0;
}

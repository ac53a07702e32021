// Stand-in until the opening and story cutscenes issue lands: ob_aegis_finalscene's progress runs on while its stage is 0, so the climb's boss fire and halt come.
#include "game/lang/Game.h"

GAME_EVENT(ob_aegis_finalscene, Step, 0) {
  if (self[v::stage] == 0) self[v::prog] += 0.02;
}

// Stand-in until the settings and statistics scripts land: sc_debug_registerhit(kind) locks the instance's record.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_debug_registerhit) {
  self[v::debug_hitreg_type] = argument[0];
  line(2); self[v::debug_lockevade] = 1;
  return 0;
}

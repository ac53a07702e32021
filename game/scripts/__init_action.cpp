// __init_action: the globals the older action calls expected: no particle
// system, sixteen empty emitter and type slots, absolute positions.
#include "game/lang/Game.h"

GAME_SCRIPT(__init_action) {
  global[v::__part_syst] = -1;
  line(2); global[v::__part_emit] = NewTSLArray();
  line(3); global[v::__argument_relative] = false;
  line(4); global[v::__part_type] = NewTSLArray();
  line(5); for (Value i = 0; !(i > 15); ++i) {
    line(6); global[v::__part_type][i] = -1;
    line(7); global[v::__part_emit][i] = -1;
  }
  return 0;
}

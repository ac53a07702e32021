// ob_defeat_artifacts, Alarm 0: the artifact jumps once, halfway through.
#include "game/lang/Game.h"

GAME_EVENT(ob_defeat_artifacts, Alarm, 0) {
  self[v::xx_mod] = irandom_range(-self[v::mod_dis], self[v::mod_dis]);
  line(2); self[v::yy_mod] = irandom_range(-self[v::mod_dis], self[v::mod_dis]);
}

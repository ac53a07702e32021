#include "game/lang/Game.h"

GAME_EVENT(ob_mod_shield, Alarm, 0) {
  if (self[v::alpha_merge] == 2) {
    line(2); self[v::alpha] = self[v::alpha] == 1 ? 0.1 : 1;
    line(3); self[v::alarm][0] = 6;
  }
}

#include "game/lang/Game.h"

GAME_EVENT(obj_counter, Step, 0) {
  self[v::counter] += 1;
  line(2); scr_add_score(self[v::counter]);
}

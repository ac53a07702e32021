#include "game/lang/Game.h"

GAME_SCRIPT(scr_add_score) {
  global[v::total_score] += argument[0];
  line(2); return global[v::total_score];
}

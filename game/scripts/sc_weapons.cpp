// Stand-in until the game rules issue lands: the table of rocket-slot
// weapons the rocket objects read.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_weapons) {
  const struct {
    const char* name;
    int a, b, c, d, e;
  } rows[] = {{"GUIDED MISSILES", 30, 10000, 1, 1, 100},
              {"ROCKET HIVE", 30, 10000, 1, 0, 50},
              {"UNGUIDED BOMB", 90, 10000, 1, 0, 150},
              {"EMP STRIKE", 50, 10000, 1, 0, 1000}};
  for (int i = 0; i < 4; ++i) {
    global[v::pl_weapon][i][0] = rows[i].name;
    global[v::pl_weapon][i][1] = rows[i].a;
    global[v::pl_weapon][i][2] = rows[i].b;
    global[v::pl_weapon][i][3] = rows[i].c;
    global[v::pl_weapon][i][4] = rows[i].d;
    global[v::pl_weapon][i][5] = rows[i].e;
  }
  return 0;
}

// sc_ini_missions(): the hub's mission table from the open "system.ini":
// a fixed difficulty per row, then best score, rank, time and the three
// challenge marks as the file's texts ("0" where a key is missing).
#include "game/lang/Game.h"

GAME_SCRIPT(sc_ini_missions) {
  global[v::mission_num] = 60;
  constexpr int kDifficulty[] = {1, 2, 3, 3, 3, 3};
  line(2); for (int row = 0; row < 6; ++row) {
    global[v::mission][row][2] = kDifficulty[row];
    for (int column = 3; column <= 8; ++column) {
      global[v::mission][row][column] =
          ini_read_string("missions", "mission" + string(row) + "_" + string(column), 0);
    }
  }
  return 0;
}

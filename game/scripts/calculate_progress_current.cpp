// calculate_progress_current(mode): the progress of the slot in play from
// the mission tables in memory; mode "NG" or "NG+", anything else 0.
#include "game/scripts/MissionProgress.h"

GAME_SCRIPT(calculate_progress_current) {
  Value mode = argument[0];
  line(2); if (!is_string(mode) || (mode != "NG" && mode != "NG+")) return 0;
  const bool second = mode == "NG+";
  const int column = second ? 1 : 0;
  line(3); return game::progress::Fraction(second, [&](int n) {
    return abs(global[v::s_mission_rank][n][column] - 7) + 10 * abs(global[v::s_mission_complete][n][column]) +
           2 * global[v::s_mission_ace][n][column];
  });
}

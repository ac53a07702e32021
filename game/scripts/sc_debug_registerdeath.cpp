// sc_debug_registerdeath(mission, mode): one more death of the mission and
// mode in "debug_highscores.ini".
#include "game/scripts/DebugStatistics.h"

using namespace game::debugstats;

GAME_SCRIPT(sc_debug_registerdeath) {
  const Value key = MissionModeKey(argument[0], argument[1]);
  line(2); WithStatisticsFile(kScoresFile, [&] {
    ini_write_real("Deaths", key, ini_read_real("Deaths", key, 0) + 1);
  });
  return 0;
}

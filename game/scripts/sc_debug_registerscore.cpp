// sc_debug_registerscore(score, time, mission, mode, time_only): a mission
// result into "debug_highscores.ini": running averages of score and time
// (halving the distance each result) and the best score and time.
#include "game/scripts/DebugStatistics.h"

using namespace game::debugstats;

GAME_SCRIPT(sc_debug_registerscore) {
  const Value score = argument[0], time = argument[1];
  const Value key = MissionModeKey(argument[2], argument[3]);
  line(2); WithStatisticsFile(kScoresFile, [&] {
    const Value averageScore = ini_read_real("Average_score", key, 0);
    const Value averageTime = ini_read_real("Average_time", key, 0);
    const Value topScore = ini_read_real("Top_score", key, 0);
    const Value topTime = ini_read_real("Top_time", key, 999999999);
    // A stored average of exactly 0 counts as no result yet.
    if (averageScore != 0) {
      ini_write_real("Average_score", key, (averageScore + score) / 2);
      ini_write_real("Average_time", key, (averageTime + time) / 2);
    } else {
      ini_write_real("Average_score", key, score);
      ini_write_real("Average_time", key, time);
    }
    if (argument[4] == 0 && score > topScore) ini_write_real("Top_score", key, score);
    if (time < topTime) ini_write_real("Top_time", key, time);
  });
  return 0;
}

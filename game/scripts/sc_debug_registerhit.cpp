// sc_debug_registerhit(kind): records a hit on the player (1) or a close
// evasion (2) by the calling enemy or projectile in "debug_stat_hits.ini",
// keyed by shot type, mission, entry number and the time it had been on
// screen. Either kind locks the caller against reporting an evasion later.
#include "game/scripts/DebugStatistics.h"

using namespace game::debugstats;

namespace {

using namespace game;

constexpr int kHit = 1, kEvasion = 2;
constexpr double kCriticalFrames = 17, kEvasionFrames = 20, kCounterWrap = 5000;

Value EntryKey(Instance& self) {
  const Value frames = self[v::onscreen_timer];
  return string(self[v::shot_type]) + ":::mission_no:::" + string(global[v::current_mission_played]) + ":::" +
         string(global[v::debug_hitstaken]) + ":::MS" + string(round(frames / 60 * 1000)) + ":::frames:::";
}

}  // namespace

GAME_SCRIPT(sc_debug_registerhit) {
  self[v::debug_hitreg_type] = argument[0];
  const Value frames = self[v::onscreen_timer];
  line(2); WithStatisticsFile(kHitsFile, [&] {
    if (argument[0] == kHit) {
      self[v::debug_lockevade] = 1;
      ini_write_real("Stat", "Deaths", global[v::s_stat_deaths_game]);
      ini_write_real(frames <= kCriticalFrames ? "Critical hits" : "Hits", EntryKey(self), frames);
      global[v::debug_hitstaken] += 1;
    }
    if (argument[0] == kEvasion) {
      self[v::debug_lockevade] = 1;
      if (frames <= kEvasionFrames) {
        ini_write_real("Evasion", EntryKey(self), frames);
        global[v::debug_hitstaken] += 1;
      }
    }
    ini_write_real("Stat", "Hitstaken", global[v::debug_hitstaken]);
  });
  // The file keeps the count it was given; only the running counter wraps.
  line(12); if (global[v::debug_hitstaken] > kCounterWrap) global[v::debug_hitstaken] = 0;
  return 0;
}

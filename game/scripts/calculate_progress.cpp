// calculate_progress: the story progress of the three save slots, normal
// and second playthrough, into the caller's story_completed_percentage and
// story_completed_percentage_ngp; flags the arcade unlock and grants the
// completion achievements.
#include "game/scripts/MissionProgress.h"
#include "game/scripts/SaveSlotKeys.h"

namespace {

using namespace game;

// The progress of one section of the open slot file; a deleted slot
// ("save_exists" 0) has none.
Value SectionProgress(const char* section, bool secondPlaythrough) {
  if (!(ini_read_real("Exists", "save_exists", 1) > 0.5)) return 0;
  return progress::Fraction(secondPlaythrough, [&](int n) {
    return abs(ini_read_real(section, saveslot::MissionKey(n, "_rank"), 7) - 7) +
           10 * ini_read_real(section, saveslot::MissionKey(n, "_complete"), 0) +
           2 * ini_read_real(section, saveslot::MissionKey(n, "_ace"), 0);
  });
}

}  // namespace

GAME_SCRIPT(calculate_progress) {
  for (int i = 0; i < 3; ++i) {
    line(2); ini_open_custom("saveslot" + string(i + 1) + ".ini");
    line(3); if (ini_read_real("Missions", "mission37_complete", 0) == 2) self[v::safe_unlock_arcade] = 1;
    line(4); self[v::story_completed_percentage][i] = SectionProgress("Missions", false);
    line(5); self[v::story_completed_percentage_ngp][i] = SectionProgress("Missions_NG+", true);
    line(6); ini_close();
    line(7); if (self[v::story_completed_percentage][i] >= 0.99999) sc_give_achievement("ach_complete_ng");
    if (self[v::story_completed_percentage_ngp][i] >= 0.99999) sc_give_achievement("ach_complete_ngplus");
  }
  return 0;
}

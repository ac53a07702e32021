// The developer statistics files: every call opens its file, writes and
// closes it, so the file on disk is always whole; the console mounts its
// save data around the access.
#pragma once

#include "game/objects/ob_system/SettingsFile.h"

namespace game::debugstats {

inline constexpr const char* kHitsFile = "debug_stat_hits.ini";
inline constexpr const char* kScoresFile = "debug_highscores.ini";

template <typename Body>
void WithStatisticsFile(const char* name, Body body) {
  settings::MountSaveArea();
  ini_open_custom(name);
  body();
  ini_close();
  settings::UnmountSaveArea();
}

inline Value MissionModeKey(const Value& mission, const Value& mode) {
  return "mission_" + string(mission) + "_mode_" + string(mode);
}

}  // namespace game::debugstats

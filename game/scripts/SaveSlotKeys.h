// Keys and sections of a save slot file, shared by the three slot scripts:
// the mission data twice (normal campaign and second playthrough), the
// carrier once per playthrough, the rest shared.
#pragma once

#include <string>

#include "game/lang/Game.h"

namespace game::saveslot {

inline constexpr int kMissions = 60;
inline constexpr int kWeapons = 5;
inline constexpr int kModulesKept = 30;   // initialised and loaded
inline constexpr int kModulesSaved = 20;  // saved: the later ones keep what the file holds

// The playthrough of the current mode: 1 for the second, 0 otherwise.
inline int Mode() { return ValueToInt32(Value(global[v::current_mode_played]).Raw()); }
inline bool SecondPlaythrough() { return global[v::current_mode_played] == 1; }

inline const char* MissionSection(int column) { return column == 1 ? "Missions_NG+" : "Missions"; }
inline const char* CarrierSection() { return SecondPlaythrough() ? "Carrier_NG+" : "Carrier"; }

// The story conversations a slot keeps: the count the controller's start-up
// sets (50). None while nothing has set it, so that a slot script run before
// the controller's Create (a developer jump, a room entered on its own)
// cannot loop on an unset count.
inline int StoryConversationCount() {
  const Value amount = global[v::dialogue_amount];
  return is_real(amount) ? ValueToInt32(amount.Raw()) : 0;
}

// A key with a number inside: "mission" 7 "_rank" is "mission7_rank".
inline Value Numbered(const char* before, int n, const char* after) {
  return Value((before + std::to_string(n) + after).c_str());
}
inline Value MissionKey(int n, const char* what) { return Numbered("mission", n, what); }

inline constexpr const char* kMissionFields[] = {"_complete", "_rank", "_ace"};
inline const Slot kMissionArrays[] = {v::s_mission_complete, v::s_mission_rank, v::s_mission_ace};

struct CarrierKey {
  const char* key;
  Slot variable;
  double start;
};
inline const CarrierKey kCarrier[] = {
    {"carrier_x", v::s_carrier_x, 1088},
    {"carrier_y", v::s_carrier_y, 704},
    {"carrier_airborne", v::s_carrier_airborne, 0},
    {"carrier_angle", v::s_carrier_angle, 307},
};

struct SharedKey {
  const char* section;
  const char* key;
  Slot variable;
};
inline const SharedKey kStats[] = {
    {"Stats", "Deaths", v::s_stat_deaths_game},
    {"Stats", "Deaths_ng", v::s_stat_deaths_ng},
    {"Stats", "Deaths_misc", v::s_stat_deaths_misc},
};
inline const SharedKey kOverworld[] = {
    {"Overworld", "Loadout_unlocked", v::loadout_unlocked},
    {"Overworld", "Navigation_unlocked", v::navigation_unlocked},
    {"Overworld", "Navigation_seen", v::navigation_seen},
};

}  // namespace game::saveslot

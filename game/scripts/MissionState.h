// The save's record of how far each mission got, read safely: rooms can be
// entered (by tests, the room tour or a developer jump) before any save slot
// is loaded or any mission is chosen from the menus.
#pragma once

#include "game/lang/Game.h"

namespace game {

// The mission's completion state in the play mode being played (0 not open,
// 1 open, 2 completed). A save that holds no state for it, or no mode chosen
// yet, counts as never played.
inline Value MissionCompletion(const Value& mission) {
  const Value mode = global[v::current_mode_played];
  if (!is_real(mode) || !is_real(mission) || !is_array(global[v::s_mission_complete])) return 0;
  if (mission < 0 || array_height_2d(global[v::s_mission_complete]) <= mission) return 0;
  return global[v::s_mission_complete][mission][mode];
}

// The same for the mission being played now.
inline Value CurrentMissionCompletion() { return MissionCompletion(global[v::current_mission_played]); }

}  // namespace game

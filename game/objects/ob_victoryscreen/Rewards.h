// The mission's rewards, handed out by the results screen's Create before
// anything is drawn; the victory save a step later writes them to the slot.
#pragma once

#include <span>

#include "game/lang/Game.h"
#include "game/scripts/MissionState.h"

namespace game::results {

// Above 20 % the accuracy is kept; from 90 % it earns the achievement.
inline void AccuracyAchievement(Instance& self) {
  const Value fired = global[v::s_stat_shots_fired];
  if (!(fired > 0)) return;
  const Value ratio = global[v::s_stat_shots_hit] / fired * 100;
  if (!(ratio > 20)) return;
  self[v::_acc] = floor(ratio);
  if (self[v::_acc] >= 90) sc_give_achievement("ach_accuracy");
}

struct Unlock {
  int mission;
  const char* kind;
  int index;
  bool opensLoadout = false;  // the first super weapon opens the loadout menu
};

// Every row of the mode's table whose mission was won applies, in order;
// winning again unlocks nothing new (sc_unlock keeps what is set).
inline void Unlocks() {
  static constexpr Unlock newGamePlus[] = {
      {4, "module", 12}, {11, "module", 13}, {2, "module", 14}, {3, "module", 15},
      {9, "module", 16}, {14, "module", 17}, {5, "super", 4},   {2, "weapon", 4},
  };
  static constexpr Unlock campaign[] = {
      {14, "super", 1, true}, {4, "super", 2},   {2, "super", 3},   {5, "weapon", 2},  {9, "weapon", 3},
      {11, "weapon", 1}, {11, "module", 3}, {18, "module", 4}, {2, "module", 5},  {28, "module", 6},
      {37, "module", 7}, {39, "module", 8}, {13, "module", 9}, {23, "module", 10}, {24, "module", 11},
  };
  const bool plus = bool(global[v::newgameplus]);
  const Value mission = global[v::current_mission_played];
  for (const Unlock& unlock : plus ? std::span<const Unlock>(newGamePlus) : std::span<const Unlock>(campaign)) {
    if (mission != unlock.mission) continue;
    sc_unlock(unlock.kind, unlock.index);
    if (unlock.opensLoadout) global[v::loadout_unlocked] = 1;
  }
}

// The hover introduction shows until mission 4 is completed in this mode.
inline void HoverIntro() {
  if (global[v::current_mission_played] == 4 && MissionCompletion(4) < 2) {
    global[v::show_hover_intro] = 1;
  }
}

// The mode is the one being played (the campaign or New Game+).
inline void OpenMission(int mission) {
  if (MissionCompletion(mission) <= 0) global[v::s_mission_complete][mission][global[v::current_mode_played]] = 1;
}

// Mission 23 opens mission 24, or in New Game+ with the black knight
// hacked, mission 40 in its place; an open or completed one stays so.
inline void OpenFollowUpMission() {
  if (global[v::current_mission_played] != 23) return;
  if (global[v::current_mode_played] == 0) {
    OpenMission(24);
  } else if (global[v::current_mode_played] == 1) {
    OpenMission(global[v::black_knight_hacked] == 1 ? 40 : 24);
  }
}

}  // namespace game::results

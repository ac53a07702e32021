// The story progress of a save: each counted mission scores its rank, its
// completion and its ace grade, out of 31; the fraction is the score over
// the best score of all counted missions.
#pragma once

#include "game/lang/Game.h"

namespace game::progress {

inline constexpr int kLastCountedMission = 43;
inline constexpr double kBestMissionScore = 31;

// Missions that are not part of the story's count.
inline bool Skipped(int mission, bool secondPlaythrough) {
  if (mission == 20 || mission == 41 || mission == 42) return true;
  return !secondPlaythrough && (mission == 27 || mission == 40);
}

// `score(n)` gives mission n's score. A slot with nothing counted scores 0
// rather than the 0 / 0 of an empty count.
template <typename Score>
Value Fraction(bool secondPlaythrough, Score score) {
  Value sum = 0;
  int count = 0;
  for (int n = 0; n <= kLastCountedMission; ++n) {
    if (Skipped(n, secondPlaythrough)) continue;
    count += 1;
    sum += score(n);
  }
  return count > 0 ? sum / (count * kBestMissionScore) : Value(0);
}

}  // namespace game::progress

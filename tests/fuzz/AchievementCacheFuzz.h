// The body of the achievement cache fuzz target, shared with the unit tests
// that run it over hand-made files in every build.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/Extension/AchievementCache.h"

// Reads the bytes as a cache file; answers the records kept, then forgets
// them.
inline size_t RunAchievementCacheInput(const uint8_t* data, size_t size) {
  AchievementCache_Clear();
  AchievementCache_LoadBytes(data, size);
  const size_t kept = AchievementCache_Records().size();
  AchievementCache_Clear();
  return kept;
}

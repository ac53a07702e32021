// The "PATH" chunk: a slot table of path records, each a name, the kind,
// the closed flag, the precision and the control points.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/tool/GameDescription.h"

namespace datawriter {

struct PathPointDescription {
  float x = 0.0f, y = 0.0f;
  float speed = 100.0f;
};

struct PathDescription {
  std::string name;
  int32_t kind = 0;  // 1 smooth
  bool closed = false;
  int32_t precision = 4;
  std::vector<PathPointDescription> points;
};

// An absent entry is an empty slot.
void WritePathChunk(ImageWriter& writer, const std::vector<std::optional<PathDescription>>& paths);
void AddPathChunk(GameDescription& game, std::vector<std::optional<PathDescription>> paths);

}  // namespace datawriter

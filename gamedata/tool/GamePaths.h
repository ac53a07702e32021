// The game's paths from the path catalogue (gamedata/paths.tsv).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gamedata/tool/PathChunkWriter.h"

namespace datawriter {

// False, with "<file>:<line>: reason" in `error`, for a gap in the
// numbers, an unknown kind or a point that is not "x,y".
bool BuildGamePaths(const std::string& gamedata, std::vector<std::optional<PathDescription>>* paths,
                    std::string* error);

}  // namespace datawriter

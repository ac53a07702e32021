// The whole game description as the build makes it: settings from
// game.ini, the compiled game's code and objects, the rooms of rooms/, the
// sprites of sprites.tsv (when there is one), the extensions; checked by the
// validator before anything is written.
#pragma once

#include <string>
#include <vector>

#include "gamedata/tool/GameDescription.h"

namespace datawriter {

// Instance ids of placed instances start above this (the header's first).
inline constexpr uint32_t kFirstPlacedInstanceId = 100001;

// Fills `game` from the data folder (gamedata/) and the game's code folder
// (game/). False when anything is missing or malformed; `problems` then
// holds one line per problem, naming it and what uses it.
bool DescribeGameFromSources(const std::string& dataFolder, const std::string& codeFolder, GameDescription& game,
                             std::vector<std::string>& problems);

}  // namespace datawriter

// The game's media made at build time from the catalogues in gamedata/:
// sounds and audio groups, shaders, paths and 3D models. Adds their chunks
// to the game and the files that sit beside data.win to `bundle`.
#pragma once

#include <string>

#include "gamedata/tool/BundleFiles.h"
#include "gamedata/tool/GameDescription.h"

namespace datawriter {

// A kind whose catalogue the folder lacks is left out. False, with the
// catalogue, line and reason in `error`, when a catalogue is wrong.
bool DescribeGameMedia(const std::string& gamedata, GameDescription& game, BundleFiles* bundle, std::string* error);

}  // namespace datawriter

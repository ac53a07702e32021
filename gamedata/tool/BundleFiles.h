// Files the build writes beside data.win (audio group files, streamed
// sounds, 3D models): the runtime finds them in the game's bundle folder.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace datawriter {

// By path relative to the data file's folder ("/" separated).
using BundleFiles = std::map<std::string, std::vector<uint8_t>>;

// Writes every file under `folder`, making sub-folders as needed. False,
// with the path and reason in `error`, at the first file that fails.
bool WriteBundleFiles(const std::string& folder, const BundleFiles& files, std::string* error);

}  // namespace datawriter

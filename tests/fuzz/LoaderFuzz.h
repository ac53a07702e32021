// The body of the game data loader fuzz target, shared with the unit tests
// that run it over hand-made bad files in every build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Run/GameData.h"
#include "runtime/Script/Script.h"
#include "runtime/Support/Error.h"

// Runs both passes and the script binding over the bytes as a loaded image
// (with the zero byte a loaded file has past its end), then releases what
// the load kept. Answers the full pass's result.
inline bool RunLoaderInput(const uint8_t* data, size_t size) {
  if (size >= UINT32_MAX) return false;
  HeadlessMode = true;
  // A fatal report (a name the program lacks) ends the process; here it is
  // only recorded, so that one input cannot stop the run.
  ErrorSuppressionScope suppressed;
  std::vector<uint8_t> image(size + 1, 0);
  if (size > 0) std::memcpy(image.data(), data, size);
  const uint32_t length = uint32_t(size);
  ScanGameDataHeader(image.data(), length);
  const bool loaded = ProcessChunks(image.data(), length);
  if (loaded) Script_Prepare();
  FreeGameData();
  FreeBuiltinFunctions();
  return loaded;
}

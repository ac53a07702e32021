#include "runtime/Run/MainLoopSeam.h"

#include <string>

#include "runtime/IO/Sandbox.h"
#include "runtime/Main/FileSupport.h"

#include "runtime/Main/RunnerGlobals.h"

bool GameDebugOff = false;
int32_t GameId = 0;
const char* GameDisplayName = "Made with Tessary: Orbalt";
const char* GameProjectName = "";
FrameStatisticsRecord FrameStatistics = {0.0, 0.0, 0};

const char* GetSaveDirectory() { return SaveAreaDirectory(); }

// A copy of the stored temporary folder, valid until the next call.
const char* TempDirectory() {
  static std::string folder;
  folder = GetTempDirectory();
  return folder.c_str();
}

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

namespace {

constexpr double kDefaultFrameRate = 30.0;
double frameRate = kDefaultFrameRate;
void (*performEventAllHandler)(int32_t, int32_t) = nullptr;

}  // namespace

double FrameRate_Get() { return frameRate; }

void FrameRate_SetFPS(double fps) { frameRate = fps; }

void RoomGoto(int32_t roomIndex) { NewRoomCode = roomIndex; }

void PerformEventAll(int32_t eventType, int32_t eventNumber) {
  if (performEventAllHandler != nullptr) performEventAllHandler(eventType, eventNumber);
}

void SetPerformEventAllHandlerForTesting(void (*handler)(int32_t, int32_t)) { performEventAllHandler = handler; }

const char* GetSaveDirectory() { return SaveAreaDirectory(); }

// A copy of the stored temporary folder, valid until the next call.
const char* TempDirectory() {
  static std::string folder;
  folder = GetTempDirectory();
  return folder.c_str();
}

std::tm CurrentBrokenDownTime() {
  const std::time_t now = std::time(nullptr);
  return *std::localtime(&now);
}

#include "runtime/Main/Relaunch.h"

#include <cstdio>

#include "runtime/IO/Sandbox.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Run/MainLoopSeam.h"

namespace {

struct PendingLaunch {
  bool pending = false;
  std::string dataFile;
  std::string exitFile;
  std::string saveFolder;
};

PendingLaunch& Launch() {
  static PendingLaunch launch;
  return launch;
}

std::string TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

// The next life's argument vector: the program, then "-game" and the file as
// two separate arguments (and the same for "-exit").
std::vector<std::string> GameCommandLine(const std::string& dataFile, const std::string& exitFile) {
  std::vector<std::string> arguments{GetExecutablePath(), "-game", dataFile};
  if (!exitFile.empty()) {
    arguments.push_back("-exit");
    arguments.push_back(exitFile);
  }
  return arguments;
}

void StartLaunchedGame(PendingLaunch& launch) {
  if (!launch.exitFile.empty()) {
    std::printf("-game \"%s\" -exit \"%s\"\n", launch.dataFile.c_str(), launch.exitFile.c_str());
  }
  SetRunnerCommandLine(GameCommandLine(launch.dataFile, launch.exitFile));
  GameChangeActive = true;
  // The launched game keeps its files in the folder its launcher chose.
  SetSaveAreaFolder(launch.saveFolder.empty() ? nullptr : launch.saveFolder.c_str());
  ResetSaveAreaDirectory();
  launch = PendingLaunch{};
}

void ReturnToLaunchingGame() {
  SetRunnerCommandLine(GameCommandLine(Settings.exitFilePath, ""));
  GameChangeActive = false;
  SetParentSaveFolder(nullptr);
  SetSaveAreaFolder(nullptr);
  ResetSaveAreaDirectory();
  GameProjectName = "";
  Settings.exitFilePath.clear();
}

}  // namespace

void RequestGameLaunch(const char* dataFile, const char* exitFile, const char* saveFolder) {
  PendingLaunch& launch = Launch();
  launch.pending = dataFile != nullptr && dataFile[0] != '\0';
  launch.dataFile = TextOrEmpty(dataFile);
  launch.exitFile = TextOrEmpty(exitFile);
  launch.saveFolder = TextOrEmpty(saveFolder);
}

bool GameLaunchPending() { return Launch().pending; }

void ClearGameLaunch() { Launch() = PendingLaunch{}; }

bool RelaunchRunner() {
  if (Launch().pending) {
    StartLaunchedGame(Launch());
    return true;
  }
  if (!Settings.exitFilePath.empty()) {
    ReturnToLaunchingGame();
    return true;
  }
  return false;
}

#include "runtime/Main/Startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/win32/MessageBox.h"
#include "host/win32/Process.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Code/Constants.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/Timing.h"
#include "runtime/Support/Checksum.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/BuiltinVariables.h"

namespace {

std::string DataFilePath;

// The memory manager hands allocation failures to the fatal script error.
void OnAllocationFailure(const char* text, int /*fatal*/) { ReportScriptError("%s", text); }

// Reads the options of the command line that the start-up knows so far.
void ParseCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* option = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    if (std::strcmp(option, "-headless") == 0) {
      HeadlessMode = true;
    } else if (std::strcmp(option, "-noerrors") == 0) {
      DisplayErrors = false;
    } else if (std::strcmp(option, "-output") == 0 && next != nullptr) {
      SetOutputFile(next);
      ++i;
    } else if (std::strcmp(option, "-debugoutput") == 0 && next != nullptr) {
      SetDebugOutputFile(next);
      ++i;
    } else if (std::strcmp(option, "-sleepmargin") == 0 && next != nullptr) {
      SleepMargin = std::atoi(next);
      ++i;
    } else if (std::strcmp(option, "-game") == 0 && next != nullptr) {
      DataFilePath = next;
      ++i;
    }
  }
}

// "data.win" beside the executable, unless "-game" named another file.
void FindDataFile() {
  if (!DataFilePath.empty()) return;
  std::string besideExecutable = HostFolderOf(HostExecutablePath()) + "data.win";
  if (HostFileReadable(besideExecutable)) DataFilePath = besideExecutable;
}

// The runtime's first initialisation, before the game data file is read.
void InitRunner() {
  MemoryManager::SetAllocationFailureCallback(OnAllocationFailure);
  InitMicrosecondClock();
  InitCrc32Table();
  RegisterConstants();
  InitBuiltinVariables();
}

// Shows a start-up failure in a top-most box, or on the console when headless.
void ShowStartupFailure(const char* text) {
  if (HeadlessMode) {
    OutputConsole->Output("%s\n", text);
  } else {
    HostShowMessageBox("Kivo Games Runner", text);
  }
}

bool RunnerLoadGame() {
  if (HostFileReadable(DataFilePath)) return true;
  char text[1025];
  std::snprintf(text, sizeof(text), "Unable to find game!!: %s", DataFilePath.c_str());
  ShowStartupFailure(text);
  return false;
}

}  // namespace

int RunnerMain(int argc, char** argv) {
  SetMainThread();
  ExitCode = 0;
  ParseCommandLine(argc, argv);
  FindDataFile();
  InitRunner();

  StartupConsole->Output("Create Error Form\n");
  StartupConsole->Output(
      "\n***************************************\n*     Kivo Games Runner v%d.%d(%d)[r%d]    *\n"
      "***************************************\t \n",
      1, 0, 999, 32908);
  if (!RunnerLoadGame()) return 1;

  // The game data file loader, the window and the frame loop start here once
  // they exist; until then a found data file is only acknowledged.
  StartupConsole->Output("IFF wad found\n");
  return ExitCode;
}

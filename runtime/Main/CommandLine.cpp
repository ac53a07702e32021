#include "runtime/Main/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "host/win32/Process.h"
#include "runtime/Code/CCode.h"
#include "runtime/IO/FileSystem.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Physics/PhysicsWorld.h"
#include "runtime/Support/Console.h"

RunSettings Settings;

namespace {

std::vector<std::string> runnerCommandLine;
std::vector<std::string> processCommandLine;

// Walks the argument vector, handing out option arguments; a missing
// argument at the end of the line reads as "".
class ArgumentCursor {
 public:
  explicit ArgumentCursor(const std::vector<std::string>& arguments) : arguments_(arguments) {}
  bool AtEnd() const { return next_ >= arguments_.size(); }
  const std::string& Take() {
    static const std::string kEmpty;
    return AtEnd() ? kEmpty : arguments_[next_++];
  }

 private:
  const std::vector<std::string>& arguments_;
  size_t next_ = 1;  // the program is not an option
};

// A signed decimal number as strtol reads it; 0 for text without digits, the
// nearest int for numbers out of range.
int32_t DecimalArgument(const std::string& text) {
  errno = 0;
  long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

void ResetPerParseSwitches() {
  Settings.debug = false;
  Settings.extensionsDebug = false;
  Settings.record = false;
  Settings.playback = false;
  Settings.noAudio = false;
  Settings.windowed = false;
  Settings.debugFlags = 0;
  CodeExecutionEnabled = true;
}

void SetTokenList(const std::vector<std::string>& arguments) {
  std::vector<const char*> pointers;
  pointers.reserve(arguments.size());
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  SetCommandLineParameters(static_cast<int>(pointers.size()), pointers.data());
}

// Acts on one token; answers false when the token is no option.
bool ApplyOption(const std::string& option, ArgumentCursor& cursor) {
  if (option == "-debug") {
    // Only while no data file is known: a "data.win" beside the runner or an
    // earlier "-game" keep a shipped game out of debug mode.
    if (Settings.dataFilePath.empty()) {
      Settings.debug = true;
      Settings.debugFlags = DEBUG_FLAG_DEBUG;
      InstallDefaultErrorCallback();
    }
  } else if (option == "-trace") {
    Settings.trace = true;
  } else if (option == "-vmtrace") {
    Settings.vmTrace = true;
  } else if (option == "-ext") {
    Settings.extensionsDebug = true;
  } else if (option == "-noerrors") {
    DisplayErrors = false;
  } else if (option == "-oldexec") {
    CodeExecutionEnabled = false;
  } else if (option == "-noaudio") {
    Settings.noAudio = true;
  } else if (option == "-inawindow") {
    Settings.windowed = true;
  } else if (option == "-game") {
    Settings.dataFilePath = cursor.Take();
  } else if (option == "-exit") {
    Settings.exitFilePath = cursor.Take();
  } else if (option == "-dir") {
    Settings.dirOption = cursor.Take();
  } else if (option == "-kvdebugpath") {
    Settings.kvdebugPath = cursor.Take();
  } else if (option == "-record") {
    Settings.record = true;
    Settings.recordPlaybackFile = cursor.Take();
  } else if (option == "-steam") {
    Settings.noExternalCalls = true;
  } else if (option == "-software" || option == "-intel" || option == "-vanillaGFX" ||
             option == "-compresstextures") {
    // Accepted for compatibility; nothing to do on this platform.
  } else if (option == "-audiodebug") {
    Settings.debugFlags |= DEBUG_FLAG_AUDIO;
  } else if (option == "-networkdebug") {
    Settings.networkDebug = true;
  } else if (option == "-playback") {
    Settings.playback = true;
    Settings.recordPlaybackFile = cursor.Take();
  } else if (option == "-output") {
    SetOutputFile(cursor.Take().c_str());
  } else if (option == "-debugoutput") {
    SetDebugOutputFile(cursor.Take().c_str());
  } else if (option == "-headless") {
    HeadlessMode = true;
  } else if (option == "-profiledump") {
    Settings.profileDump = true;
    Settings.profileDumpFile = cursor.Take();
    Settings.profileDumpFrames = DecimalArgument(cursor.Take());
  } else if (option.starts_with("tsplayer:")) {
    Settings.launchArguments = LaunchArgumentsOf(option);
  } else if (option == "-sleepmargin") {
    SleepMargin = DecimalArgument(cursor.Take());
    Settings.sleepMarginSet = true;
  } else if (option == "-multivb") {
    Settings.vertexBufferMethodGiven = true;
    Settings.singleVertexBuffer = false;
  } else if (option == "-novb") {
    Settings.vertexBufferMethodGiven = true;
    Settings.noVertexBuffer = true;
  } else if (option == "-manualvsync") {
    Settings.alternateSync = true;
  } else if (option == "-nodirectinput") {
    Settings.noDirectInput = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& arguments) {
  ResetPerParseSwitches();
  SetTokenList(arguments);
  ArgumentCursor cursor(arguments);
  while (!cursor.AtEnd()) ApplyOption(cursor.Take(), cursor);
  return true;
}

std::string LaunchArgumentsOf(const std::string& token) {
  std::string_view text(token);
  if (text.starts_with("tsplayer://")) {
    text.remove_prefix(std::string_view("tsplayer://").size());
  } else if (text.starts_with("tsplayer:")) {
    text.remove_prefix(std::string_view("tsplayer:").size());
  }
  if (!text.empty() && text.back() == '/') text.remove_suffix(1);
  return std::string(text);
}

const std::vector<std::string>& RunnerCommandLine() { return runnerCommandLine; }

const std::vector<std::string>& ProcessCommandLine() { return processCommandLine; }

void SetProcessCommandLine(const std::vector<std::string>& arguments) {
  processCommandLine = arguments;
  runnerCommandLine = arguments;
}

void SetRunnerCommandLine(const std::vector<std::string>& arguments) { runnerCommandLine = arguments; }

const char* GetExecutablePath() {
  static const std::string path = HostExecutablePath();
  return path.c_str();
}

// The runner's command line: the argument vector of the current life, the
// options it sets and the run settings the other modules read.
//
// The command line is kept as an argument vector (program first), never as
// one text that is split again: a relaunch builds the next life's vector
// with the data-file names as separate arguments, so no character of a file
// name can become an option.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Settings of the command line that the other modules read. The switches
// kept elsewhere are set by ParseCommandLine as well: HeadlessMode,
// DisplayErrors and SleepMargin (RunnerGlobals.h), CodeExecutionEnabled
// (CCode.h) and the console output files (Console.h).
struct RunSettings {
  std::string dataFilePath;     // UTF-8 path of the game data file, "" when none
  std::string exitFilePath;     // "-exit": the data file to return to, "" when none
  std::string launchArguments;  // the text of a "tsplayer:" token

  // Reset by every parse.
  bool debug = false;            // "-debug" (also the "Debug" key of options.ini)
  bool extensionsDebug = false;  // "-ext"
  bool record = false;           // "-record"
  bool playback = false;         // "-playback"
  bool noAudio = false;          // "-noaudio"
  bool windowed = false;         // "-inawindow": full screen forced off
  uint32_t debugFlags = 0;       // 2 with "-debug"; bit 0x10 with "-audiodebug"

  // Kept from one parse to the next.
  bool trace = false;            // "-trace" (also "Trace" of options.ini)
  bool vmTrace = false;          // "-vmtrace"
  std::string recordPlaybackFile;
  bool noExternalCalls = false;  // "-steam", header bit 12, launched-game mode
  bool networkDebug = false;     // "-networkdebug"
  bool profileDump = false;      // "-profiledump"
  std::string profileDumpFile;
  int32_t profileDumpFrames = 0;
  bool sleepMarginSet = false;   // "-sleepmargin": options.ini leaves SleepMargin alone
  bool vertexBufferMethodGiven = false;  // "-multivb" or "-novb"
  bool singleVertexBuffer = true;        // cleared by "-multivb"
  bool noVertexBuffer = false;           // "-novb"
  bool alternateSync = false;            // "-manualvsync"
  bool noDirectInput = false;            // "-nodirectinput"
  std::string kvdebugPath;               // "-kvdebugpath" (kept, not used)
  std::string dirOption;                 // "-dir" (kept, not used)
};
extern RunSettings Settings;

// Debug flag bits.
constexpr uint32_t DEBUG_FLAG_DEBUG = 2;
constexpr uint32_t DEBUG_FLAG_AUDIO = 0x10;

// Reads the options of an argument vector whose first element is the
// program (which is not read as an option). Resets the per-parse switches,
// turns code execution on and replaces the token list of parameter_count
// and parameter_string with the whole vector. Options are compared whole and
// case-sensitively; unknown tokens are ignored; an option whose argument is
// missing takes "". Answers true.
bool ParseCommandLine(const std::vector<std::string>& arguments);

// The launch arguments of a "tsplayer:" token: the text after "tsplayer://"
// or "tsplayer:", less one trailing "/".
std::string LaunchArgumentsOf(const std::string& token);

// The argument vector of the current life (replaced by a relaunch) and the
// process's own, never changed.
const std::vector<std::string>& RunnerCommandLine();
const std::vector<std::string>& ProcessCommandLine();
// Sets both at process start.
void SetProcessCommandLine(const std::vector<std::string>& arguments);
// Replaces the current life's vector (relaunch).
void SetRunnerCommandLine(const std::vector<std::string>& arguments);

// The executable's full path, computed once.
const char* GetExecutablePath();

#include "runtime/Support/Error.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/Code/ResourceSeam.h"
#include "runtime/Code/RunningCode.h"
#include "runtime/Debug/DebugInfoSeam.h"
#include "runtime/Graphics_API/DisplaySeam.h"
#include "runtime/Graphics_API/ShaderErrorState.h"
#include "runtime/IO/Input.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/RunCommands.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/ErrorDialog.h"
#include "runtime/Timeline/TimeLine.h"

bool ErrorsSuppressed = false;
bool ScriptErrorPending = false;
bool ErrorAborting = false;
bool GameErrorOccurred = false;

namespace {

char* lastErrorText = nullptr;

constexpr const char* kReportRule =
    "############################################################################################";
constexpr const char* kCallStackRule =
    "--------------------------------------------------------------------------------------------";
static_assert(std::char_traits<char>::length(kReportRule) == 92);
static_assert(std::char_traits<char>::length(kCallStackRule) == 92);

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

// The call chain of the compiled game, innermost frame first.
void CollectCallStack(TErrStreamConsole& callStack) {
  callStack.Output("%s\n", kCallStackRule);
  for (const StackTraceFrame* frame = InnermostStackTraceFrame(); frame != nullptr;
       frame = frame->previous) {
    if (frame->line < 0) {
      callStack.Output("called from - %s\n", OrEmpty(frame->name));
    } else {
      callStack.Output("called from - %s (line %d)\n", OrEmpty(frame->name), frame->line);
    }
  }
}

// A script name of an object event ("tsl_Object_<object>_<Event>_<n>") ends
// in the action number; other names, or one without digits, keep `fallback`.
int ActionNumberFromScriptName(const std::string& scriptName, int fallback) {
  if (scriptName.compare(0, 10, "tsl_Object") != 0) return fallback;
  size_t digits = scriptName.find_last_not_of("0123456789") + 1;
  if (digits >= scriptName.size()) return fallback;
  return std::atoi(scriptName.c_str() + digits);
}

// Says where the error happened: event and object, time line, room creation
// code or shader. The prefix is a separate text, never the output buffer.
void FormatPlaceText(char* place, size_t size, bool fatal, int actionNumber, const char* text) {
  const char* prefix = fatal ? "FATAL " : "";
  const EventRecord& event = CurrentEvent;
  switch (event.type) {
    case EVENT_ROOM_CREATION_CODE:
      std::snprintf(place, size, "%sFATAL ERROR in Room Creation Code for room %s\n\n\n%s\n", prefix,
                    OrEmpty(GetRoomName(CurrentRoomIndex)), text);
      break;
    case EVENT_SHADER_COMPILATION: {
      const char* header = ShaderErrorState.fragmentShader
                               ? "FATAL ERROR in Fragment Shader compilation\n\nShaderName: "
                               : "FATAL ERROR in Vertex Shader compilation\n\nShaderName: ";
      std::snprintf(place, size, "%s%s\n\n\n%s\n", header, OrEmpty(ShaderErrorState.shaderName), text);
      break;
    }
    case EVENT_TIME_LINE:
      std::snprintf(place, size, "%sERROR in\naction number %d\nat time step%d\nof time line %s:\n\n\n%s",
                    prefix, actionNumber, event.number, OrEmpty(GetTimeLineName(event.objectIndex)), text);
      break;
    default:
      std::snprintf(place, size, "%sERROR in\naction number %d\nof %s\nfor object %s:\n\n\n%s", prefix,
                    actionNumber, DescribeEvent(event.type, event.number),
                    OrEmpty(GetObjectName(event.objectIndex)), text);
      break;
  }
}

}  // namespace

void ReportScriptError(const char* format, ...) {
  if (ErrorsSuppressed) {
    ScriptErrorPending = true;
    return;
  }
  // The game is going down: clean-up events would run on broken state.
  CleanupEventsSuppressed = true;
  char message[kScriptErrorTextSize] = "";
  if (format != nullptr) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof(message), format, args);
    va_end(args);
  }
  ReportRuntimeError(message, true);

  // A game started by another game's game change returns to that game.
  if (GameChangeActive) {
    EndGame(0, 0);
    return;
  }
  std::exit(1);
}

void ReportRuntimeError(const char* text, bool fatal) {
  text = OrEmpty(text);
  ExitCode = 1;

  const RunningCodeEntry* code = RunningCode;
  CodeSourcePosition position;
  bool hasPosition =
      code != nullptr && code->debugInfo != nullptr && LookupCodeSourcePosition(*code, position);
  int actionNumber = CurrentEvent.actionIndex + 1;
  if (hasPosition) actionNumber = ActionNumberFromScriptName(position.scriptName, actionNumber);

  TErrStreamConsole callStack;
  CollectCallStack(callStack);

  static char place[kErrorPlaceTextSize];
  FormatPlaceText(place, sizeof(place), fatal, actionNumber, text);

  TErrStreamConsole report;
  report.Output("%s\n", kReportRule);
  report.Output("%s\n", place);
  if (code != nullptr) {
    if (hasPosition) {
      const char* scriptName = position.scriptName.empty() ? OrEmpty(code->name) : position.scriptName.c_str();
      report.Output(" at %s (line %d) - %s\n", scriptName, position.line, position.lineText.c_str());
    } else {
      report.Output("at %s\n", OrEmpty(code->name));
    }
  }
  report.Output("%s\n", kReportRule);
  report.Append(callStack.Text());

  if (!ErrorAborting) ShowErrorMessage(report.Text(), fatal);
}

void ShowErrorMessage(const char* text, bool fatal) {
  if (ErrorAborting) return;
  text = OrEmpty(text);
  if (EveryErrorAborts) fatal = true;

  if (!HeadlessMode) {
    Display_BeforeDialog();
    if (DisplayErrors) {
      if (fatal) {
        ShowErrorDialog(text, false);
      } else {
        fatal = ShowErrorDialog(text, true);
      }
    }
  }
  IO_ClearAll();
  SetLastErrorText(text);
  if (!ErrorsSuppressed) OutputConsole->Output("ERROR!!! :: %s\n", text);
  GameErrorOccurred = true;

  if (fatal) {
    ErrorAborting = true;
    NewRoomCode = ROOM_STOP_RUN;
    send_WM_QUIT();
  }
}

// ---------------------------------------------------------------------------
// Error state

const char* GetLastErrorText() { return OrEmpty(lastErrorText); }

void SetLastErrorText(const char* text) {
  text = OrEmpty(text);
  size_t length = std::strlen(text);
  char* copy = static_cast<char*>(MEM_ALLOC(static_cast<uint32_t>(length + 1), false));
  if (copy != nullptr) std::memcpy(copy, text, length + 1);
  if (lastErrorText != nullptr) MEM_FREE(lastErrorText);
  lastErrorText = copy;
}

void ResetErrorState() {
  ErrorsSuppressed = false;
  ScriptErrorPending = false;
  ErrorAborting = false;
  GameErrorOccurred = false;
  CleanupEventsSuppressed = false;
  if (lastErrorText != nullptr) MEM_FREE(lastErrorText);
  lastErrorText = nullptr;
}

ErrorSuppressionScope::ErrorSuppressionScope()
    : savedSuppressed_(ErrorsSuppressed), savedPending_(ScriptErrorPending) {
  ErrorsSuppressed = true;
  ScriptErrorPending = false;
}

ErrorSuppressionScope::~ErrorSuppressionScope() {
  ErrorsSuppressed = savedSuppressed_;
  ScriptErrorPending = savedPending_;
}

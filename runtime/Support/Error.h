// Error reporting: every runtime error of the game's code ends here.
#pragma once

// One frame of the compiled game's call chain, pushed on entry to each
// compiled function and popped on exit.
struct StackTraceFrame {
  StackTraceFrame* previous;
  const char* name;
  int line;  // negative when the function has no line
};

// The fatal error call of built-ins and compiled code.
void ReportScriptError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Builds and shows the full report of an error.
void ReportRuntimeError(const char* text, bool fatal);
// The central sink: dialog (unless headless), console line, last error text.
void ShowErrorMessage(const char* text, bool fatal);

// Buffer limits, terminator included.
inline constexpr int kScriptErrorTextSize = 1024;
inline constexpr int kErrorPlaceTextSize = 32768;

// ---------------------------------------------------------------------------
// Error state (main thread only)

// While set, script errors are only recorded in ScriptErrorPending.
extern bool ErrorsSuppressed;
// Set by a suppressed script error; read and cleared by the code runners and
// by probing built-ins.
extern bool ScriptErrorPending;
// Set once an error aborted the game; from then on no report is shown.
extern bool ErrorAborting;
// The game's view of errors: the built-in variables error_occurred and
// error_last.
extern bool GameErrorOccurred;
// The last error text shown, "" before the first. The text lives until the
// next error replaces it. (Held as a plain copy until the script value's
// shared strings take over this role.)
const char* GetLastErrorText();
// Replaces the last error text with a copy of `text` (null counts as "").
void SetLastErrorText(const char* text);
// Back to the state at process start: no error seen, not aborting, no last
// error text. For a re-initialised runner and for tests.
void ResetErrorState();

// Runs a probe (is_nan, is_infinity, a debugger watch) with errors
// suppressed: saves ErrorsSuppressed and ScriptErrorPending, sets the
// suppression, clears the pending flag so that the probe can see whether it
// raised an error, and restores both flags when it goes out of scope.
class ErrorSuppressionScope {
 public:
  ErrorSuppressionScope();
  ~ErrorSuppressionScope();
  ErrorSuppressionScope(const ErrorSuppressionScope&) = delete;
  ErrorSuppressionScope& operator=(const ErrorSuppressionScope&) = delete;
  // True when a script error was raised inside the scope.
  bool ErrorRaised() const { return ScriptErrorPending; }

 private:
  bool savedSuppressed_;
  bool savedPending_;
};

// ---------------------------------------------------------------------------
// Event names of the report

// A text describing the event, e.g. "Alarm Event for alarm 3". Built in a
// shared static buffer, valid until the next call.
const char* DescribeEvent(int type, int number);
// The name of a virtual key code, e.g. "F1", "A-key", "<Enter>". Built in a
// shared static buffer, valid until the next call.
const char* KeyName(int code);
const char* MouseEventName(int number);
const char* OtherEventName(int number);
const char* AsyncEventName(int number);

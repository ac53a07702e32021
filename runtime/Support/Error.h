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

// Console objects: every log and diagnostic line of the runtime goes through one.
#pragma once

#include <cstdint>

class tagIConsole {
 public:
  virtual ~tagIConsole() = default;
  virtual bool IsReady() = 0;
  virtual void Output(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
};

// The runtime's own diagnostics.
extern tagIConsole* DebugConsole;
// The game's output and the error lines.
extern tagIConsole* OutputConsole;
// The start-up and loader log; discards until "-debugoutput" is given.
extern tagIConsole* StartupConsole;

// Helpers shared by the value tests: values that release themselves, and the
// capture of script errors without ending the test process.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#include "runtime/Base/Value.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

// Keeps the expected error reports out of the test log.
class SilentConsole : public tagIConsole {
 public:
  bool IsReady() override { return true; }
  void Output(const char*, ...) override {}
};

// Sends the error lines to stderr, where death tests read them.
class StderrConsole : public tagIConsole {
 public:
  bool IsReady() override { return true; }
  void Output(const char* format, ...) override {
    va_list args;
    va_start(args, format);
    vfprintf(stderr, format, args);
    va_end(args);
  }
};

// A script error normally ends the process. A game started by another
// game's game change ends that game instead and the report returns, so the
// tests run as such a game and read the report's last text.
class ScriptErrorCapture {
 public:
  ScriptErrorCapture() {
    HeadlessMode = true;
    GameChangeActive = true;
    ResetErrorState();
    savedConsole_ = OutputConsole;
    OutputConsole = &silent_;
  }
  ~ScriptErrorCapture() {
    OutputConsole = savedConsole_;
    GameChangeActive = false;
    ResetErrorState();
  }
  ScriptErrorCapture(const ScriptErrorCapture&) = delete;
  ScriptErrorCapture& operator=(const ScriptErrorCapture&) = delete;

  bool Raised() const { return GameErrorOccurred; }
  // The message of the first error since the last Clear ("" when none). The
  // report puts the message after the place lines and a blank gap.
  std::string Message() const {
    if (!GameErrorOccurred) return "";
    const std::string report = GetLastErrorText();
    const size_t gap = report.find("\n\n\n");
    if (gap == std::string::npos) return report;
    const size_t start = gap + 3;
    return report.substr(start, report.find('\n', start) - start);
  }
  // Ready for the next error (only the first one of an operation is shown).
  void Clear() { ResetErrorState(); }

 private:
  SilentConsole silent_;
  tagIConsole* savedConsole_ = nullptr;
};

// A ScriptValue that releases what it holds when it goes out of scope.
struct ScopedValue {
  ScriptValue value;
  ScopedValue() { value = MakeUndefinedValue(); }
  explicit ScopedValue(const ScriptValue& initial) { CopyConstructValue(&value, initial); }
  explicit ScopedValue(const char* text) { SetValueString(value, text), value.flags = 0; }
  ~ScopedValue() { FreeValue(value); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;
  ScriptValue& operator*() { return value; }
  ScriptValue* operator->() { return &value; }
};

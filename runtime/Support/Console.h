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

// Writes to standard output, to the system debugger while that switch is on,
// and appends to the "-debugoutput" file (debug-file flag set) or to the
// "-output" file (flag clear) when the option was given.
class TConsole : public tagIConsole {
 public:
  constexpr explicit TConsole(bool debugFile) : debugFile_(debugFile) {}
  bool IsReady() override { return true; }
  void Output(const char* format, ...) override __attribute__((format(printf, 2, 3)));

 private:
  bool debugFile_;
};

// Discards everything.
class DummyConsole : public tagIConsole {
 public:
  constexpr DummyConsole() = default;
  bool IsReady() override { return true; }
  void Output(const char*, ...) override {}
};

// Collects text in one growing memory-manager block; the error reporter
// assembles its report texts with it. Main thread only.
class TErrStreamConsole : public tagIConsole {
 public:
  static constexpr uint32_t kInitialCapacity = 102400;
  // Longest text one Output call appends; longer pieces are cut.
  static constexpr uint32_t kPieceLimit = 16383;

  TErrStreamConsole();
  ~TErrStreamConsole() override;
  TErrStreamConsole(const TErrStreamConsole&) = delete;
  TErrStreamConsole& operator=(const TErrStreamConsole&) = delete;

  bool IsReady() override { return true; }
  void Output(const char* format, ...) override __attribute__((format(printf, 2, 3)));

  // Appends a text as it is, without a length limit.
  void Append(const char* text);

  // The text collected so far, always terminated.
  const char* Text() const { return text_ != nullptr ? text_ : ""; }
  uint32_t Length() const { return length_; }
  uint32_t Capacity() const { return capacity_; }

 private:
  void AppendPiece(const char* piece, uint32_t pieceLength);

  uint32_t capacity_;
  char* text_;
  uint32_t length_ = 0;
};

// Longest text a TConsole line carries to its files and, for data files of
// generation 2 or later, to standard output; longer lines are cut.
inline constexpr int kConsoleLineLimit = 4095;

// Output switches, set by the start-up from the command line and by the
// debug events. File names are UTF-8; a name that is null, empty or longer
// than a path may be is refused (answer false) and leaves the option unset.

// "-output <name>": OutputConsole's lines are appended to the file.
bool SetOutputFile(const char* name);
// "-debugoutput <name>": DebugConsole's lines are appended to the file, and
// StartupConsole becomes a TConsole with the debug-file flag set so that the
// start-up log reaches the same outputs as DebugConsole.
bool SetDebugOutputFile(const char* name);
// The debug events "OutputDebugOn" / "OutputDebugOff": console lines also go
// to the system debugger.
void SetSystemDebuggerOutput(bool on);
bool SystemDebuggerOutputOn();
// Back to the state at process start: no files, no system-debugger output,
// StartupConsole discarding.
void ResetConsoleOutputs();

#include "runtime/Support/Console.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "host/win32/SystemDebugger.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/MemoryManager.h"

namespace {

// Holds a console in static storage and never destroys it: lines logged from
// other threads or exit handlers during the static tear-down still reach a
// live console instead of a destroyed one.
template <typename Console>
union PersistentConsole {
  Console console;
  template <typename... Args>
  constexpr explicit PersistentConsole(Args... args) : console(args...) {}
  ~PersistentConsole() {}
};

constinit PersistentConsole<TConsole> debugConsole{true};
constinit PersistentConsole<TConsole> outputConsole{false};
constinit PersistentConsole<DummyConsole> discardingStartupConsole{};
constinit PersistentConsole<TConsole> loggingStartupConsole{true};

// A log file option: the UTF-8 name and whether it was given. Guarded by
// logFileLock, which also keeps appended lines of different threads whole.
struct LogFileOption {
  static constexpr size_t kNameCapacity = 4096;
  char name[kNameCapacity];
  bool present;
};

constinit std::mutex logFileLock;
constinit LogFileOption outputFile{};
constinit LogFileOption debugOutputFile{};
constinit std::atomic<bool> systemDebuggerOutput{false};

bool SetLogFileName(LogFileOption& option, const char* name) {
  std::lock_guard<std::mutex> guard(logFileLock);
  option.present = false;
  option.name[0] = '\0';
  if (name == nullptr || name[0] == '\0') return false;
  size_t length = std::strlen(name);
  if (length >= LogFileOption::kNameCapacity) return false;
  std::memcpy(option.name, name, length + 1);
  option.present = true;
  return true;
}

// Opens, appends and closes at every line so that the file is complete even
// when the process ends abruptly. A file that cannot be opened is skipped.
void AppendToLogFile(const LogFileOption& option, const char* text) {
  std::lock_guard<std::mutex> guard(logFileLock);
  if (!option.present) return;
  FILE* file = std::fopen(option.name, "a+");
  if (file == nullptr) return;
  std::fputs(text, file);
  std::fclose(file);
}

// Folds every CR LF and LF CR pair into one LF; a lone CR or LF stays.
size_t FoldLineEndPairs(const char* text, char* folded) {
  size_t out = 0;
  for (size_t i = 0; text[i] != '\0'; ++i) {
    char c = text[i];
    char next = text[i + 1];
    if ((c == '\r' && next == '\n') || (c == '\n' && next == '\r')) {
      folded[out++] = '\n';
      ++i;
    } else {
      folded[out++] = c;
    }
  }
  folded[out] = '\0';
  return out;
}

}  // namespace

tagIConsole* DebugConsole = &debugConsole.console;
tagIConsole* OutputConsole = &outputConsole.console;
tagIConsole* StartupConsole = &discardingStartupConsole.console;

void TConsole::Output(const char* format, ...) {
  if (format == nullptr) return;
  va_list args;
  va_start(args, format);

  // Older data files print the raw text, without a length limit.
  if (!NewDataFormat) {
    va_list rawArgs;
    va_copy(rawArgs, args);
    std::vprintf(format, rawArgs);
    va_end(rawArgs);
  }

  char line[kConsoleLineLimit + 1];
  std::vsnprintf(line, sizeof(line), format, args);
  va_end(args);

  if (systemDebuggerOutput) HostOutputDebugString(line);
  AppendToLogFile(debugFile_ ? debugOutputFile : outputFile, line);

  if (NewDataFormat) {
    char folded[kConsoleLineLimit + 1];
    size_t length = FoldLineEndPairs(line, folded);
    std::fwrite(folded, 1, length, stdout);
  }
  std::fflush(stdout);
}

TErrStreamConsole::TErrStreamConsole()
    : capacity_(kInitialCapacity), text_(static_cast<char*>(MEM_ALLOC(kInitialCapacity, false))) {
  if (text_ != nullptr) text_[0] = '\0';
}

TErrStreamConsole::~TErrStreamConsole() { MEM_FREE(text_); }

void TErrStreamConsole::Output(const char* format, ...) {
  if (format == nullptr) return;
  char piece[kPieceLimit + 1];
  va_list args;
  va_start(args, format);
  int formatted = std::vsnprintf(piece, sizeof(piece), format, args);
  va_end(args);
  if (formatted <= 0) return;
  uint32_t pieceLength = static_cast<uint32_t>(formatted) > kPieceLimit ? kPieceLimit : formatted;
  AppendPiece(piece, pieceLength);
}

void TErrStreamConsole::Append(const char* text) {
  if (text == nullptr) return;
  size_t length = std::strlen(text);
  if (length > UINT32_MAX) return;
  AppendPiece(text, static_cast<uint32_t>(length));
}

// Grows the block by the piece's length and some room when the piece and a
// terminator would not fit, then appends the piece.
void TErrStreamConsole::AppendPiece(const char* piece, uint32_t pieceLength) {
  if (text_ == nullptr) return;
  if (uint64_t{length_} + pieceLength + 2 >= capacity_) {
    uint64_t wanted = uint64_t{capacity_} + pieceLength + 1024;
    if (wanted > UINT32_MAX) return;
    uint32_t grown = static_cast<uint32_t>(wanted);
    char* block = static_cast<char*>(MEM_REALLOC(text_, grown));
    if (block == nullptr) return;
    text_ = block;
    capacity_ = grown;
  }
  std::memcpy(text_ + length_, piece, pieceLength);
  length_ += pieceLength;
  text_[length_] = '\0';
}

bool SetOutputFile(const char* name) { return SetLogFileName(outputFile, name); }

bool SetDebugOutputFile(const char* name) {
  if (!SetLogFileName(debugOutputFile, name)) return false;
  StartupConsole = &loggingStartupConsole.console;
  return true;
}

void SetSystemDebuggerOutput(bool on) { systemDebuggerOutput = on; }

bool SystemDebuggerOutputOn() { return systemDebuggerOutput; }

void ResetConsoleOutputs() {
  SetLogFileName(outputFile, nullptr);
  SetLogFileName(debugOutputFile, nullptr);
  systemDebuggerOutput = false;
  StartupConsole = &discardingStartupConsole.console;
}

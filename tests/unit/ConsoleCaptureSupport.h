// A console that keeps every line written to it, and a scope that installs
// one as the output console: for tests that read what the game logged.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/Support/Console.h"

// Keeps every line written to it, each Output call as one entry.
class RecordingConsole : public tagIConsole {
 public:
  bool IsReady() override { return true; }
  void Output(const char* format, ...) override {
    va_list args;
    va_start(args, format);
    char text[4096];
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    lines.emplace_back(text);
  }
  std::string All() const {
    std::string joined;
    for (const std::string& line : lines) joined += line;
    return joined;
  }
  std::vector<std::string> lines;
};

// Installs a recording console as OutputConsole for its lifetime.
class OutputCapture {
 public:
  OutputCapture() : saved_(OutputConsole) { OutputConsole = &console; }
  ~OutputCapture() { OutputConsole = saved_; }
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;
  RecordingConsole console;

 private:
  tagIConsole* saved_;
};

// Runs the runner as its own process on a data file, with its standard
// output, its standard error and its exit code kept for the test.
#pragma once

#include <string>
#include <vector>

#include "tests/support/GameDataFixtures.h"

// The exit code of a run that a sanitizer stopped (sanitizer builds only).
constexpr int kSanitizerExitCode = 86;

struct RunnerRun {
  // 128 + signal number when a signal ended it, 124 on timeout,
  // kSanitizerExitCode when a sanitizer found a fault.
  int exitCode = -1;
  std::string out;
  std::string err;

  // The lines of standard output, trailing blanks removed.
  std::vector<std::string> OutLines() const;
  std::string All() const { return out + err; }
};

// Runs `runner <arguments>` headless with the working folder `workingFolder`
// (the temporary folder when empty), its user data folder inside the
// temporary folder, and a time limit. Each argument is passed as it is.
RunnerRun RunRunner(const fixtures::TempFolder& folder, const std::vector<std::string>& arguments,
                    const std::string& workingFolder = "");

// The same with another program built like the runner (a test driver).
RunnerRun RunProgram(const std::string& program, const fixtures::TempFolder& folder,
                     const std::vector<std::string>& arguments, const std::string& workingFolder = "");

// True when `expected` occur in `lines` in this order (other lines may come
// between); otherwise false with the first missing one in `missing`.
bool LinesInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected,
                  std::string* missing);

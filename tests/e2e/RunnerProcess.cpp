#include "tests/e2e/RunnerProcess.h"

#include <cstdlib>
#include <sstream>

namespace {

// Single-quoted for the shell; a quote inside becomes '\''.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A run that hangs is stopped: the loader must never loop.
constexpr int kTimeLimitSeconds = 60;

// In sanitizer builds a fault found by a sanitizer ends the runner with its
// own exit code, so that it cannot pass for the exit code 1 of a refused file.
const std::string kSanitizerExit =
    "ASAN_OPTIONS=exitcode=" + std::to_string(kSanitizerExitCode) +
    ":detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=" +
    std::to_string(kSanitizerExitCode);

}  // namespace

std::vector<std::string> RunnerRun::OutLines() const {
  std::vector<std::string> lines;
  std::istringstream text(out);
  std::string line;
  while (std::getline(text, line)) {
    line.erase(line.find_last_not_of(" \t\r") + 1);
    lines.push_back(line);
  }
  return lines;
}

RunnerRun RunRunner(const fixtures::TempFolder& folder, const std::vector<std::string>& arguments,
                    const std::string& workingFolder) {
  return RunProgram(RUNNER_PATH, folder, arguments, workingFolder);
}

RunnerRun RunProgram(const std::string& program, const fixtures::TempFolder& folder,
                     const std::vector<std::string>& arguments, const std::string& workingFolder) {
  const std::string outFile = folder.File("runner.out");
  const std::string errFile = folder.File("runner.err");
  const std::string codeFile = folder.File("runner.code");
  // The runner draws every frame; the software rasteriser draws on the
  // runner's own thread so that many runners at once stay frugal and a
  // sleeping runner uses no processor time.
  std::string command = "cd " + Quoted(workingFolder.empty() ? folder.Path().string() : workingFolder) +
                        " && XDG_DATA_HOME=" + Quoted(folder.File("userdata")) +
                        " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0 " + kSanitizerExit + " timeout " +
                        std::to_string(kTimeLimitSeconds) + " " + Quoted(program);
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  command += " >" + Quoted(outFile) + " 2>" + Quoted(errFile) + "; echo $? >" + Quoted(codeFile);
  std::system(command.c_str());

  RunnerRun run;
  run.out = fixtures::ReadTextFile(outFile);
  run.err = fixtures::ReadTextFile(errFile);
  std::istringstream(fixtures::ReadTextFile(codeFile)) >> run.exitCode;
  return run;
}

bool LinesInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected,
                  std::string* missing) {
  size_t next = 0;
  for (const std::string& line : lines) {
    if (next < expected.size() && line == expected[next]) ++next;
  }
  if (next == expected.size()) return true;
  if (missing != nullptr) *missing = expected[next];
  return false;
}

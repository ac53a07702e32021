#include "runtime/IO/FileSystem.h"

#include <cctype>
#include <chrono>
#include <thread>

#include "host/win32/Files.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Main/RunnerGlobals.h"

namespace {

std::string WithForwardSlashes(const char* path) {
  std::string text(path != nullptr ? path : "");
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  return text;
}

size_t LastSeparator(const std::string& text) { return text.find_last_of("/\\"); }

// Starts the argument vector; a started program that nobody waits for is
// reaped in the background.
bool StartAndMaybeWait(const std::vector<std::string>& argv, const char* folder, bool wait) {
  const int64_t process = HostStartProcess(argv, WithForwardSlashes(folder));
  if (process < 0) return false;
  if (!wait) {
    HostReleaseProcess(process);
    return true;
  }
  // The game window keeps answering while the program runs.
  while (HostProcessRunning(process)) {
    ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace

const char* GetGameDirectory() { return BundleDirectory(); }

std::string GetWorkingDirectory() { return HostCurrentDirectory(); }

bool FileExists(const char* path) { return path != nullptr && HostGetFileInfo(WithForwardSlashes(path)).isFile; }

bool DirectoryExists(const char* path) {
  return path != nullptr && HostGetFileInfo(WithForwardSlashes(path)).isFolder;
}

bool EnsureDirectory(const char* path) {
  const std::string folder = WithForwardSlashes(path);
  if (folder.size() <= 1) return true;  // "", "/" or "."
  return HostMakeDirectories(folder);
}

bool RemoveDirectoryTree(const char* path) {
  const std::string folder = WithForwardSlashes(path);
  return !folder.empty() && HostRemoveTree(folder);
}

bool RenameFile(const char* from, const char* to) {
  return HostRename(WithForwardSlashes(from), WithForwardSlashes(to));
}

uint32_t GetFileAttributeBits(const char* path) {
  const std::string text = WithForwardSlashes(path);
  const HostFileInfo info = HostGetFileInfo(text);
  if (!info.exists) return 0;
  uint32_t bits = 0;
  if (info.readOnly) bits |= FILE_ATTR_READONLY;
  if (FilenameName(text.c_str()).starts_with(".")) bits |= FILE_ATTR_HIDDEN;
  if (info.isOther) bits |= FILE_ATTR_SYSTEM;
  if (info.isFolder) bits |= FILE_ATTR_FOLDER;
  if (info.isFile) bits |= FILE_ATTR_ARCHIVE;
  return bits & kFileAttributeMask;
}

std::string FilenameDir(const char* name) {
  const std::string text(name != nullptr ? name : "");
  const size_t separator = LastSeparator(text);
  if (separator == std::string::npos || separator == 0) return {};
  return text.substr(0, separator);
}

std::string FilenameName(const char* name) {
  const std::string text(name != nullptr ? name : "");
  const size_t separator = LastSeparator(text);
  return separator == std::string::npos ? text : text.substr(separator + 1);
}

std::string FilenameExt(const char* name) {
  const std::string text(name != nullptr ? name : "");
  const size_t dot = text.rfind('.');
  return dot == std::string::npos ? std::string() : text.substr(dot);
}

std::string FilenameDrive(const char* name) {
  if (name == nullptr || !std::isalpha(static_cast<unsigned char>(name[0])) || name[1] != ':') return {};
  return std::string(name, 2);
}

namespace {

std::vector<std::string>& StoredParameters() {
  static std::vector<std::string> parameters = HostProcessArguments();
  return parameters;
}

}  // namespace

const std::vector<std::string>& CommandLineParameters() { return StoredParameters(); }

void SetCommandLineParameters(int argc, const char* const* argv) {
  std::vector<std::string>& parameters = StoredParameters();
  parameters.clear();
  for (int i = 0; i < argc; ++i) parameters.emplace_back(argv[i] != nullptr ? argv[i] : "");
}

std::vector<std::string> SplitCommandLine(const char* text) {
  std::vector<std::string> words;
  if (text == nullptr) return words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (*c == ' ' || *c == '\t' || *c == '\r' || *c == '\n')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += *c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

bool ExecuteProgram(const char* program, const char* arguments, const char* folder, bool wait) {
  if (program == nullptr || program[0] == '\0') return false;
  std::vector<std::string> argv{WithForwardSlashes(program)};
  for (std::string& word : SplitCommandLine(arguments)) argv.push_back(std::move(word));
  return StartAndMaybeWait(argv, folder, wait);
}

bool ShellExecuteOpen(const char* program, const char* arguments, const char* folder) {
  if (program == nullptr || program[0] == '\0') return false;
  const std::string target = WithForwardSlashes(program);
  if (HostIsExecutable(target)) return ExecuteProgram(program, arguments, folder, false);
  return StartAndMaybeWait({"xdg-open", target}, folder, false);
}

#include "runtime/Main/FileSupport.h"

#include <filesystem>
#include <system_error>

#include "host/win32/Environment.h"
#include "host/win32/MessageBox.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Run/MainLoopSeam.h"
#include "runtime/Support/Console.h"

namespace {

std::string& TempFolder() {
  static std::string folder;
  return folder;
}

}  // namespace

const char* InitTempDirectory() {
  std::string folder = "/tmp";
  for (const char* variable : {"TMPDIR", "TEMP", "TMP"}) {
    const char* value = HostGetEnvironment(variable);
    if (value != nullptr && value[0] != '\0') {
      folder = value;
      break;
    }
  }
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  TempFolder() = folder;
  return TempFolder().c_str();
}

std::string GetTempDirectory() { return TempFolder(); }

void StripTrailingBackslash(std::string& name) {
  if (!name.empty() && (name.back() == '\\' || name.back() == '/')) name.pop_back();
}

bool CreateFolder(const char* name) {
  if (name == nullptr || name[0] == '\0') return false;
  std::error_code error;
  return std::filesystem::create_directory(name, error) && !error;
}

bool IsDotOrDotDot(const char* name) {
  if (name == nullptr || name[0] != '.') return false;
  return name[1] == '\0' || (name[1] == '.' && name[2] == '\0');
}

int ShowMessageBox(const char* text) {
  if (HeadlessMode) {
    OutputConsole->Output("%s\n", text != nullptr ? text : "");
  } else {
    // The window caption is the game's display name (the window module sets
    // the same text on its window).
    HostShowMessageBox(GameDisplayName, text);
  }
  return 1;
}

std::optional<std::string> ChooseFileDialog() { return std::nullopt; }

void DataImageHook(const uint8_t*, uint32_t) {}

void SupportShutdownHook() {}

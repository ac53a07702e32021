#include "host/win32/MachineId.h"

#include <fstream>

namespace {

constexpr const char* kMachineIdFile = "/etc/machine-id";
constexpr const char* kNotSupported = "NOT SUPPORTED";

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

std::string ReadMachineGuidFrom(const char* path) {
  std::ifstream file(path != nullptr ? path : "");
  std::string line;
  if (!file || !std::getline(file, line)) return kNotSupported;
  line = Trimmed(line);
  // An empty identifier would give no character to derive a save header
  // from; it counts as unreadable.
  return line.empty() ? kNotSupported : line;
}

std::string ReadMachineGuid() { return ReadMachineGuidFrom(kMachineIdFile); }

#include "host/win32/Process.h"

#include <limits.h>
#include <unistd.h>

std::string HostExecutablePath() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return "";
  return std::string(path, static_cast<size_t>(length));
}

std::string HostFolderOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool HostFileReadable(const std::string& path) {
  return !path.empty() && access(path.c_str(), R_OK) == 0;
}

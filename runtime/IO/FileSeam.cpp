// SEAM: the save area and the bundle as two plain folders, until the file
// module provides the real lookups.
#include "runtime/IO/FileSeam.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "runtime/Platform/MemoryManager.h"

namespace {

// Set by start-up on the main thread before any lookup.
std::string& SaveAreaFolder() {
  static std::string folder;
  return folder;
}

std::string& BundleFolder() {
  static std::string folder;
  return folder;
}

// A relative name with "/" separators, or empty when the name is refused:
// absolute names (leading separator or a drive letter) and any ".."
// component would reach outside the area.
std::string SafeRelativeName(const char* name) {
  if (name == nullptr || name[0] == '\0') return {};
  std::string relative(name);
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  if (relative[0] == '/' || (relative.size() >= 2 && relative[1] == ':')) return {};
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    if (relative.compare(start, end - start, "..") == 0) return {};
    start = end + 1;
  }
  return relative;
}

// The file's path inside the folder, or empty when either is unusable.
std::filesystem::path PathInFolder(const std::string& folder, const char* name) {
  if (folder.empty()) return {};
  const std::string relative = SafeRelativeName(name);
  if (relative.empty()) return {};
  return std::filesystem::path(folder) / relative;
}

bool FileExistsIn(const std::string& folder, const char* name) {
  const std::filesystem::path path = PathInFolder(folder, name);
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

uint8_t* LoadFileFrom(const std::string& folder, const char* name, int64_t* size) {
  if (size != nullptr) *size = 0;
  const std::filesystem::path path = PathInFolder(folder, name);
  if (path.empty()) return nullptr;
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return nullptr;
  const std::streamoff length = file.tellg();
  if (length < 0 || length >= static_cast<std::streamoff>(UINT32_MAX)) return nullptr;
  uint8_t* bytes = static_cast<uint8_t*>(MEM_ALLOC(static_cast<uint32_t>(length) + 1, true));
  if (bytes == nullptr) return nullptr;
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes), length)) {
    MEM_FREE(bytes);
    return nullptr;
  }
  if (size != nullptr) *size = length;
  return bytes;
}

}  // namespace

void SetSaveAreaFolder(const char* folder) { SaveAreaFolder() = folder != nullptr ? folder : ""; }

void SetBundleFolder(const char* folder) { BundleFolder() = folder != nullptr ? folder : ""; }

bool FileExistsInSaveArea(const char* name) { return FileExistsIn(SaveAreaFolder(), name); }

bool FileExistsInBundle(const char* name) { return FileExistsIn(BundleFolder(), name); }

uint8_t* LoadFileFromSaveArea(const char* name, int64_t* size) { return LoadFileFrom(SaveAreaFolder(), name, size); }

uint8_t* LoadFileFromBundle(const char* name, int64_t* size) { return LoadFileFrom(BundleFolder(), name, size); }

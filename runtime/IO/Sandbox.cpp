#include "runtime/IO/Sandbox.h"

#include <cctype>
#include <cstring>
#include <optional>
#include <vector>

#include "host/win32/ConfinedPath.h"
#include "host/win32/Environment.h"
#include "host/win32/Files.h"
#include "host/win32/Process.h"
#include "runtime/IO/FileSystem.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Run/MainLoopSeam.h"
#include "runtime/Support/Console.h"
#include "runtime/Variable/GlobalVariables.h"

AllowList BundleAllowList;
AllowList SaveAreaAllowList;

namespace {

// Cached roots, each absolute with a trailing "/"; "" while unknown.
struct SandboxRoots {
  std::string saveArea;
  bool saveAreaComputed = false;
  std::optional<std::string> saveAreaOverride;
  std::string bundle;
  bool bundleComputed = false;
  std::optional<std::string> bundleOverride;
  std::string parentSave;
  bool disabled = false;
};

SandboxRoots& Roots() {
  static SandboxRoots roots;
  return roots;
}

void Log(const char* format, const char* text) {
  if (OutputConsole != nullptr) OutputConsole->Output(format, text);
}

// Folds "." and ".." and turns "\" into "/"; a relative name is taken against
// `current`. The result is absolute, without a trailing "/" except for "/".
std::string FoldPath(const char* name, const std::string& current) {
  std::string text(name);
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  if (text.empty() || text[0] != '/') text = current + "/" + text;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string folded;
  for (const std::string& part : parts) folded += "/" + part;
  return folded.empty() ? "/" : folded;
}

// A folder made absolute and given its trailing "/"; "" stays "".
std::string AsRootFolder(const std::string& folder) {
  if (folder.empty()) return {};
  std::string root = FoldPath(folder.c_str(), HostCurrentDirectory());
  if (root.back() != '/') root += '/';
  return root;
}

// The part of `path` below `folder` (a root with trailing "/", or the
// current folder without one), or nothing when the path is not inside it.
// The comparison stops at a component boundary: "/a/bc" is not below "/a/b".
std::optional<std::string> PartBelow(const std::string& path, const std::string& folder) {
  if (folder.empty()) return std::nullopt;
  std::string base = folder;
  if (base.size() > 1 && base.back() == '/') base.pop_back();
  if (base == "/") return path.substr(1);
  if (path == base) return std::string();
  if (path.size() > base.size() && path.compare(0, base.size(), base) == 0 && path[base.size()] == '/') {
    return path.substr(base.size() + 1);
  }
  return std::nullopt;
}

std::string ComputeSaveArea() {
  const char* project = GameProjectName;
  if (project == nullptr || project[0] == '\0') return {};
  std::string data;
  const char* xdg = HostGetEnvironment("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    data = xdg;
  } else {
    const char* home = HostGetEnvironment("HOME");
    if (home == nullptr || home[0] != '/') return {};
    data = std::string(home) + "/.local/share";
  }
  const std::string folder = AsRootFolder(data + "/" + project);
  Log("SavePrePend = %s\n", folder.c_str());
  return folder;
}

std::string ComputeBundle() {
  const char* working = WorkingDirectory();
  if (working != nullptr && working[0] != '\0') return AsRootFolder(working);
  return AsRootFolder(HostCurrentDirectory());
}

const std::string& SaveRoot() {
  SandboxRoots& roots = Roots();
  if (roots.saveAreaOverride) return *roots.saveAreaOverride;
  if (!roots.saveAreaComputed) {
    roots.saveArea = ComputeSaveArea();
    // Known only once the game data names the project: retry until then.
    roots.saveAreaComputed = !roots.saveArea.empty();
  }
  return roots.saveArea;
}

const std::string& BundleRoot() {
  SandboxRoots& roots = Roots();
  if (roots.bundleOverride) return *roots.bundleOverride;
  if (!roots.bundleComputed) {
    roots.bundle = ComputeBundle();
    roots.bundleComputed = true;
  }
  return roots.bundle;
}

std::string WorkingRoot() {
  const char* working = WorkingDirectory();
  return working != nullptr ? AsRootFolder(working) : std::string();
}

bool EqualsIgnoringAsciiCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  }
  return *a == *b;
}

bool EntryAdmits(const AllowListEntry& entry, const char* path) {
  if (entry.prefix) return std::strncmp(path, entry.path, std::strlen(entry.path)) == 0;
  return EqualsIgnoringAsciiCase(path, entry.path);
}

// Allow-list paths are kept in the folded form that resolution compares
// against; a prefix entry keeps its trailing "/".
std::string FoldListPath(const char* path) {
  std::string folded = FoldPath(path, HostCurrentDirectory());
  const size_t length = std::strlen(path);
  if (length > 0 && (path[length - 1] == '/' || path[length - 1] == '\\') && folded != "/") folded += '/';
  return folded;
}

// A re-rooted name is given only when no symbolic link carries it outside
// its root.
std::string ReRooted(const std::string& root, const std::string& below) {
  const std::string destination = root + below;
  return HostPathStaysInside(destination, root) ? destination : std::string();
}

struct Resolution {
  std::string path;  // "" when refused
  std::string full;  // the folded full name
};

Resolution ResolveForSaveArea(const char* name) {
  Resolution result;
  result.full = FoldPath(name, HostCurrentDirectory());
  const std::string& full = result.full;
  const std::string& save = SaveRoot();
  const bool allowed = AllowList_Contains(SaveAreaAllowList, full.c_str());
  // A name already inside the save area stays itself; testing this first
  // keeps resolution idempotent when the save area lies below the current
  // folder (as it does when the game starts from the home folder).
  std::optional<std::string> below = PartBelow(full, save);
  if (!below) below = PartBelow(full, HostCurrentDirectory());
  if (!below) below = PartBelow(full, WorkingRoot());
  if (!below) below = PartBelow(full, BundleRoot());
  if (below && !save.empty()) {
    result.path = ReRooted(save, *below);
    if (allowed && !result.path.empty()) Log("Warning! Save location - redirected to: '%s'\n", result.path.c_str());
    return result;
  }
  const std::string& parent = Roots().parentSave;
  if (PartBelow(full, parent)) {
    if (HostPathStaysInside(full, parent)) result.path = full;
    if (allowed) Log("Warning! Save location - redirected to  parent app working dir: '%s'\n", save.c_str());
    return result;
  }
  if (Roots().disabled || allowed) result.path = full;
  return result;
}

Resolution ResolveForBundle(const char* name) {
  Resolution result;
  result.full = FoldPath(name, HostCurrentDirectory());
  const std::string& full = result.full;
  const std::string& bundle = BundleRoot();
  std::optional<std::string> below = PartBelow(full, bundle);
  if (!below) below = PartBelow(full, HostCurrentDirectory());
  if (!below) below = PartBelow(full, WorkingRoot());
  if (below && !bundle.empty()) {
    result.path = ReRooted(bundle, *below);
    return result;
  }
  if (Roots().disabled || AllowList_Contains(BundleAllowList, full.c_str())) result.path = full;
  return result;
}

int WriteDestination(char* destination, size_t size, const std::string& path) {
  if (destination == nullptr || size == 0) return 0;
  if (path.size() + 1 > size) {
    destination[0] = '\0';
    return 0;
  }
  std::memcpy(destination, path.c_str(), path.size() + 1);
  return 0;
}

void EmptyDestination(char* destination, size_t size) {
  if (destination != nullptr && size > 0) destination[0] = '\0';
}

// The folders every file operation on a path inside them stays beneath:
// the roots and the folders the allow lists admit by prefix.
std::vector<std::string> ConfiningRoots() {
  std::vector<std::string> roots = {SaveRoot(), BundleRoot(), Roots().parentSave};
  for (const AllowList* list : {&BundleAllowList, &SaveAreaAllowList}) {
    for (const AllowListEntry* entry = list->head; entry != nullptr; entry = entry->next) {
      if (entry->prefix && entry->path[0] != '\0' && std::strchr(entry->path, '/') != nullptr) {
        const std::string path = entry->path;
        roots.push_back(path.substr(0, path.rfind('/') + 1));
      }
    }
  }
  return roots;
}

const bool confiningRootsInstalled = (HostSetConfiningRootsProvider(&ConfiningRoots), true);

}  // namespace

// ---------------------------------------------------------------------------
// Allow lists

const char* AllowList_Add(AllowList& list, const char* path, bool prefix) {
  if (path == nullptr) return nullptr;
  const std::string folded = FoldListPath(path);
  auto* entry = static_cast<AllowListEntry*>(MEM_ALLOC(sizeof(AllowListEntry), true));
  entry->path = static_cast<char*>(MEM_ALLOC(static_cast<uint32_t>(folded.size() + 1), false));
  std::memcpy(entry->path, folded.c_str(), folded.size() + 1);
  entry->prefix = prefix;
  entry->next = list.head;
  list.head = entry;
  return entry->path;
}

bool AllowList_AddFromScript(AllowList& list, const char* path, bool prefix) {
  if (path == nullptr || path[0] == '\0') return false;
  const Resolution resolution = ResolveForSaveArea(path);
  if (resolution.path.empty()) {
    Log("Error! not allowing file operation with filename '%s'.\n", resolution.full.c_str());
    return false;
  }
  std::string admitted = resolution.path;
  if (prefix && admitted.back() != '/') admitted += '/';
  AllowList_Add(list, admitted.c_str(), prefix);
  return true;
}

bool AllowList_Contains(const AllowList& list, const char* path) {
  if (path == nullptr) return false;
  for (const AllowListEntry* entry = list.head; entry != nullptr; entry = entry->next) {
    if (EntryAdmits(*entry, path)) return true;
  }
  return false;
}

bool AllowList_HasPrefixOf(const AllowList& list, const char* path) {
  if (path == nullptr) return false;
  for (const AllowListEntry* entry = list.head; entry != nullptr; entry = entry->next) {
    if (entry->prefix && EntryAdmits(*entry, path)) return true;
  }
  return false;
}

void AllowList_ClearAll() {
  for (AllowList* list : {&BundleAllowList, &SaveAreaAllowList}) {
    while (list->head != nullptr) {
      AllowListEntry* entry = list->head;
      list->head = entry->next;
      MEM_FREE(entry->path);
      MEM_FREE(entry);
    }
  }
}

// ---------------------------------------------------------------------------
// Resolution

int ResolveSaveAreaPath(char* destination, size_t size, const char* name) {
  EmptyDestination(destination, size);
  if (name == nullptr) return -1;
  const Resolution resolution = ResolveForSaveArea(name);
  if (resolution.path.empty() || resolution.path.size() + 1 > size) {
    Log("Error! not allowing file operation with filename '%s'.\n", resolution.full.c_str());
    return 0;
  }
  return WriteDestination(destination, size, resolution.path);
}

int ResolveBundlePath(char* destination, size_t size, const char* name) {
  EmptyDestination(destination, size);
  if (name == nullptr) return -1;
  return WriteDestination(destination, size, ResolveForBundle(name).path);
}

std::string SaveAreaPathOf(const char* name) {
  char path[kSandboxPathSize];
  ResolveSaveAreaPath(path, sizeof(path), name);
  return path;
}

std::string BundlePathOf(const char* name) {
  char path[kSandboxPathSize];
  ResolveBundlePath(path, sizeof(path), name);
  return path;
}

// ---------------------------------------------------------------------------
// Roots and switches

const char* SaveAreaDirectory() { return SaveRoot().c_str(); }

const char* BundleDirectory() { return BundleRoot().c_str(); }

void SetSaveAreaFolder(const char* folder) {
  if (folder == nullptr) {
    Roots().saveAreaOverride.reset();
  } else {
    Roots().saveAreaOverride = AsRootFolder(folder);
  }
}

void SetBundleFolder(const char* folder) {
  if (folder == nullptr) {
    Roots().bundleOverride.reset();
  } else {
    Roots().bundleOverride = AsRootFolder(folder);
  }
}

void ResetSaveAreaDirectory() {
  Roots().saveArea.clear();
  Roots().saveAreaComputed = false;
}

void SetSandboxDisabled(bool disabled) { Roots().disabled = disabled; }

bool SandboxDisabled() { return Roots().disabled; }

void SetParentSaveFolder(const char* folder) {
  Roots().parentSave = folder != nullptr ? AsRootFolder(folder) : std::string();
}

// ---------------------------------------------------------------------------
// Whole-file operations

bool FileExistsUTF8(const char* path) {
  if (path == nullptr || path[0] == '\0') return false;
  FILE* stream = OpenFileUTF8(path, "rb");
  if (stream == nullptr) return false;
  std::fclose(stream);
  return HostGetFileInfo(path).isFile;
}

bool FileExistsInSaveArea(const char* name) {
  char path[kSandboxPathSize];
  ResolveSaveAreaPath(path, sizeof(path), name);
  return FileExistsUTF8(path);
}

bool FileExistsInBundle(const char* name) {
  char path[kSandboxPathSize];
  ResolveBundlePath(path, sizeof(path), name);
  return FileExistsUTF8(path);
}

bool DeleteFileInSaveArea(const char* name) {
  char path[kSandboxPathSize];
  ResolveSaveAreaPath(path, sizeof(path), name);
  return path[0] != '\0' && HostRemoveFile(path);
}

uint8_t* LoadWholeFile(const char* path, int64_t* size) {
  if (size != nullptr) *size = 0;
  if (path == nullptr || path[0] == '\0') return nullptr;
  // Opening refuses folders; no separate look at the path first, so that
  // what is checked is what is read.
  FILE* stream = OpenFileUTF8(path, "rb");
  if (stream == nullptr) return nullptr;
  static constexpr size_t kStreamBufferSize = 32768;
  std::setvbuf(stream, nullptr, _IOFBF, kStreamBufferSize);
  uint8_t* bytes = nullptr;
  long length = -1;
  if (std::fseek(stream, 0, SEEK_END) == 0) length = std::ftell(stream);
  // The memory manager counts sizes in 32 bits; larger files are not loaded.
  if (length >= 0 && length < static_cast<long>(UINT32_MAX) && std::fseek(stream, 0, SEEK_SET) == 0) {
    bytes = static_cast<uint8_t*>(MEM_ALLOC(static_cast<uint32_t>(length) + 1, false));
    if (bytes != nullptr && std::fread(bytes, 1, static_cast<size_t>(length), stream) != static_cast<size_t>(length)) {
      MEM_FREE(bytes);
      bytes = nullptr;
    }
  }
  std::fclose(stream);
  if (bytes == nullptr) return nullptr;
  bytes[length] = 0;
  if (size != nullptr) *size = length;
  return bytes;
}

uint8_t* LoadFileFromBundle(const char* name, int64_t* size) {
  char path[kSandboxPathSize];
  ResolveBundlePath(path, sizeof(path), name);
  return LoadWholeFile(path, size);
}

uint8_t* LoadFileFromSaveArea(const char* name, int64_t* size) {
  char path[kSandboxPathSize];
  ResolveSaveAreaPath(path, sizeof(path), name);
  return LoadWholeFile(path, size);
}

bool SaveFileData(const char* name, const void* bytes, int64_t length) {
  char path[kSandboxPathSize];
  ResolveSaveAreaPath(path, sizeof(path), name);
  return SaveFileDataToPath(path, bytes, length);
}

bool SaveFileDataToPath(const char* path, const void* bytes, int64_t length) {
  if (path == nullptr || path[0] == '\0' || length < 0 || (bytes == nullptr && length > 0)) return false;
  if (!CreateParentFolder(path)) return false;
  return HostWriteFileAtomically(path, bytes, static_cast<size_t>(length));
}

FILE* OpenFileUTF8(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr || path[0] == '\0') return nullptr;
  return HostOpenFile(path, mode);
}

bool CreateParentFolder(const char* path) {
  if (path == nullptr) return false;
  const std::string folder = FilenameDir(path);
  return folder.empty() || EnsureDirectory(folder.c_str());
}

void RemoveStaleSaveTemporaries() {
  const std::string folder = SaveRoot();
  if (folder.empty()) return;
  const int removed = HostRemoveStaleTemporaries(folder, HostProcessStartTime());
  if (removed > 0 && DebugConsole != nullptr) {
    DebugConsole->Output("Removed %d unfinished save file(s) left by an earlier run\n", removed);
  }
}

void LoadSaveOptionsHook() {}

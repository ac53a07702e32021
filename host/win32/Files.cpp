#include "host/win32/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>
#include <thread>

#include "host/win32/ConfinedPath.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The path with every symbolic link of its existing part followed and the
// rest appended as it is; false when a dangling link stands on the way.
bool FollowLinks(const fs::path& path, fs::path& resolved) {
  std::error_code error;
  fs::path existing = path;
  fs::path rest;
  while (!fs::exists(existing, error)) {
    if (fs::is_symlink(fs::symlink_status(existing, error))) return false;
    const fs::path parent = existing.parent_path();
    if (parent == existing) break;
    rest = rest.empty() ? existing.filename() : existing.filename() / rest;
    existing = parent;
  }
  resolved = fs::canonical(existing, error);
  if (error) return false;
  if (!rest.empty()) resolved /= rest;
  return true;
}

bool IsInside(const fs::path& path, const fs::path& root) {
  const fs::path relative = path.lexically_relative(root);
  if (relative.empty()) return false;
  const std::string first = relative.begin()->string();
  return first != "..";
}

HostFileInfo InfoFromStat(const struct stat& status, bool writable) {
  HostFileInfo info;
  info.exists = true;
  info.isFile = S_ISREG(status.st_mode);
  info.isFolder = S_ISDIR(status.st_mode);
  info.isOther = !info.isFile && !info.isFolder;
  info.readOnly = !writable;
  return info;
}

// Whether this process may write the file a descriptor (O_PATH included)
// names, by the kernel's own rules (root, ACLs).
bool DescriptorWritable(int descriptor) {
  if (faccessat(descriptor, "", W_OK, AT_EMPTY_PATH) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  const std::string proc = "/proc/self/fd/" + std::to_string(descriptor);
  return access(proc.c_str(), W_OK) == 0;
}

// Follows links, but only those that stay beneath the path's root.
HostFileInfo InfoOf(const ConfinedPath& path) {
  const FileDescriptor file = OpenConfined(path, O_PATH);
  struct stat status;
  if (!file.Valid() || fstat(file.Get(), &status) != 0) return {};
  return InfoFromStat(status, DescriptorWritable(file.Get()));
}

ConfinedPath Child(const ConfinedPath& folder, const std::string& name) {
  ConfinedPath child = folder;
  if (!child.relative.empty() && child.relative.back() != '/') child.relative += '/';
  child.relative += name;
  return child;
}

// Removes the entry `name` of the folder and everything below it; links are
// removed, never followed.
bool RemoveTreeAt(int folder, const char* name) {
  struct stat status;
  if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (!S_ISDIR(status.st_mode)) return unlinkat(folder, name, 0) == 0;
  const int descriptor = openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return false;
  DIR* listing = fdopendir(descriptor);
  if (listing == nullptr) {
    close(descriptor);
    return false;
  }
  bool removed = true;
  while (const dirent* entry = readdir(listing)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    removed = RemoveTreeAt(dirfd(listing), entry->d_name) && removed;
  }
  closedir(listing);
  return unlinkat(folder, name, AT_REMOVEDIR) == 0 && removed;
}

// The atomic writer's temporary files are named ".atomic-write-" + six hex
// digits + ".tmp", so that ones left by a crash can be told from the game's
// own files and removed.
constexpr char kTemporaryPrefix[] = ".atomic-write-";
constexpr char kTemporarySuffix[] = ".tmp";
constexpr size_t kTemporaryDigits = 6;

// A name for a temporary file that no other writer picks at the same time.
std::string TemporaryName() {
  static std::atomic<uint32_t> counter{0};
  static const uint64_t seed = std::random_device()();
  const uint64_t number = (seed + counter++ * 0x9E3779B97F4A7C15ull) & 0xFFFFFF;
  char text[40];
  std::snprintf(text, sizeof text, "%s%06llx%s", kTemporaryPrefix, static_cast<unsigned long long>(number),
                kTemporarySuffix);
  return text;
}

bool IsTemporaryName(const char* name) {
  const size_t prefix = sizeof kTemporaryPrefix - 1;
  const size_t suffix = sizeof kTemporarySuffix - 1;
  if (std::strlen(name) != prefix + kTemporaryDigits + suffix) return false;
  if (std::strncmp(name, kTemporaryPrefix, prefix) != 0) return false;
  if (std::strcmp(name + prefix + kTemporaryDigits, kTemporarySuffix) != 0) return false;
  for (size_t i = 0; i < kTemporaryDigits; ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(name[prefix + i]))) return false;
  }
  return true;
}

// Removes, below the folder, the writer's temporaries last changed before
// `before`; folders are entered, links never followed. Answers how many.
int RemoveStaleTemporariesAt(int folder, time_t before, int depth) {
  DIR* listing = fdopendir(folder);
  if (listing == nullptr) {
    close(folder);
    return 0;
  }
  int removed = 0;
  while (const dirent* entry = readdir(listing)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    struct stat status;
    if (fstatat(dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(status.st_mode) && depth > 0) {
      const int child = openat(dirfd(listing), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (child >= 0) removed += RemoveStaleTemporariesAt(child, before, depth - 1);
    } else if (S_ISREG(status.st_mode) && status.st_mtime < before && IsTemporaryName(entry->d_name) &&
               unlinkat(dirfd(listing), entry->d_name, 0) == 0) {
      ++removed;
    }
  }
  closedir(listing);
  return removed;
}

bool WriteAll(int descriptor, const void* bytes, size_t length) {
  const char* next = static_cast<const char*>(bytes);
  while (length > 0) {
    const ssize_t written = write(descriptor, next, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    next += written;
    length -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

std::string HostCurrentDirectory() {
  std::error_code error;
  const fs::path current = fs::current_path(error);
  if (error) return "/";
  return current.string();
}

bool HostPathStaysInside(const std::string& path, const std::string& root) {
  fs::path resolvedPath;
  fs::path resolvedRoot;
  if (!FollowLinks(fs::path(path).lexically_normal(), resolvedPath)) return false;
  if (!FollowLinks(fs::path(root).lexically_normal(), resolvedRoot)) return false;
  return IsInside(resolvedPath.lexically_normal(), resolvedRoot.lexically_normal());
}

HostFileInfo HostGetFileInfo(const std::string& path) {
  if (path.empty()) return {};
  return InfoOf(ConfinePath(path));
}

bool HostMakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  return MakeConfinedDirectories(ConfinePath(path));
}

bool HostRemoveFile(const std::string& path) {
  if (path.empty()) return false;
  std::string leaf;
  const FileDescriptor folder = OpenConfinedParent(ConfinePath(path), &leaf);
  struct stat status;
  if (!folder.Valid() || fstatat(folder.Get(), leaf.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (S_ISDIR(status.st_mode)) return false;
  return unlinkat(folder.Get(), leaf.c_str(), 0) == 0;
}

bool HostRemoveTree(const std::string& path) {
  if (path.empty()) return false;
  std::string leaf;
  const FileDescriptor folder = OpenConfinedParent(ConfinePath(path), &leaf);
  // A folder on the way that does not exist: the tree is gone already.
  if (!folder.Valid()) return errno == ENOENT && !leaf.empty();
  return RemoveTreeAt(folder.Get(), leaf.c_str());
}

bool HostRename(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) return false;
  std::string fromLeaf;
  std::string toLeaf;
  const FileDescriptor fromFolder = OpenConfinedParent(ConfinePath(from), &fromLeaf);
  const FileDescriptor toFolder = OpenConfinedParent(ConfinePath(to), &toLeaf);
  if (!fromFolder.Valid() || !toFolder.Valid()) return false;
  return renameat(fromFolder.Get(), fromLeaf.c_str(), toFolder.Get(), toLeaf.c_str()) == 0;
}

bool HostWriteFileAtomically(const std::string& path, const void* bytes, size_t length) {
  if (path.empty() || path.back() == '/') return false;
  std::string leaf;
  const FileDescriptor folder = OpenConfinedParent(ConfinePath(path), &leaf);
  if (!folder.Valid()) return false;
  std::string temporary;
  FileDescriptor file;
  for (int attempt = 0; attempt < 100 && !file.Valid(); ++attempt) {
    temporary = TemporaryName();
    file = FileDescriptor(
        openat(folder.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.Valid() && errno != EEXIST) return false;
  }
  if (!file.Valid()) return false;

  // Keep the permissions of a file being replaced; a new file (or a link,
  // which the rename replaces rather than writes through) gets the usual
  // read-write for the owner and read for the rest.
  struct stat existing;
  const bool replacesFile = fstatat(folder.Get(), leaf.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
                            S_ISREG(existing.st_mode);
  const mode_t mode = replacesFile ? (existing.st_mode & 07777) : 0644;
  bool written = WriteAll(file.Get(), bytes, length) && fchmod(file.Get(), mode) == 0 && fsync(file.Get()) == 0;
  written = (close(file.Release()) == 0) && written;
  if (written && renameat(folder.Get(), temporary.c_str(), folder.Get(), leaf.c_str()) == 0) return true;
  unlinkat(folder.Get(), temporary.c_str(), 0);
  return false;
}

namespace {

// The open(2) flags of a C stream mode ("r", "wb", "a+", ...); -1 for a
// mode that is not one.
int FlagsOfStreamMode(const char* mode) {
  const bool update = std::strchr(mode, '+') != nullptr;
  switch (mode[0]) {
    case 'r':
      return update ? O_RDWR : O_RDONLY;
    case 'w':
      return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    case 'a':
      return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    default:
      return -1;
  }
}

}  // namespace

int HostOpenFileDescriptor(const std::string& path, int flags) {
  if (path.empty()) return -1;
  return OpenConfined(ConfinePath(path), flags, 0666).Release();
}

int HostOpenFileDescriptorForReading(const std::string& path) { return HostOpenFileDescriptor(path, O_RDONLY); }

void HostCloseFileDescriptor(int descriptor) {
  if (descriptor >= 0) close(descriptor);
}

FILE* HostOpenFile(const std::string& path, const char* mode) {
  if (path.empty() || mode == nullptr) return nullptr;
  const int flags = FlagsOfStreamMode(mode);
  if (flags < 0) return nullptr;
  // Not blocking while opening: a pipe planted under the name must not
  // hang the game. Only regular files are files to the game.
  FileDescriptor file(HostOpenFileDescriptor(path, flags | O_NONBLOCK));
  if (!file.Valid()) return nullptr;
  struct stat status;
  if (fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
  if (fcntl(file.Get(), F_SETFL, fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK) != 0) return nullptr;
  FILE* stream = fdopen(file.Get(), mode);
  if (stream != nullptr) file.Release();
  return stream;
}

int HostRemoveStaleTemporaries(const std::string& folder, int64_t before) {
  if (folder.empty()) return 0;
  FileDescriptor descriptor = OpenConfined(ConfinePath(folder), O_RDONLY | O_DIRECTORY);
  if (!descriptor.Valid()) return 0;
  constexpr int kDeepestFolder = 32;
  return RemoveStaleTemporariesAt(descriptor.Release(), time_t(before), kDeepestFolder);
}

std::vector<HostFolderEntry> HostListFolder(const std::string& folderPath) {
  std::vector<HostFolderEntry> entries;
  const ConfinedPath folder = ConfinePath(folderPath.empty() ? HostCurrentDirectory() : folderPath);
  FileDescriptor descriptor = OpenConfined(folder, O_RDONLY | O_DIRECTORY);
  if (!descriptor.Valid()) return entries;
  DIR* listing = fdopendir(descriptor.Get());
  if (listing == nullptr) return entries;
  descriptor.Release();
  while (const dirent* entry = readdir(listing)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    struct stat status;
    HostFileInfo info;
    if (fstatat(dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
      // A link is described by what it reaches beneath the root, if anything.
      info = S_ISLNK(status.st_mode)
                 ? InfoOf(Child(folder, entry->d_name))
                 : InfoFromStat(status, faccessat(dirfd(listing), entry->d_name, W_OK, AT_SYMLINK_NOFOLLOW) == 0);
    }
    entries.push_back({entry->d_name, info});
  }
  closedir(listing);
  return entries;
}

std::vector<std::string> HostProcessArguments() {
  std::vector<std::string> arguments;
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  std::string argument;
  while (std::getline(file, argument, '\0')) arguments.push_back(argument);
  return arguments;
}

int64_t HostStartProcess(const std::vector<std::string>& argv, const std::string& folder) {
  if (argv.empty() || argv[0].empty()) return -1;
  std::vector<char*> arguments;
  arguments.reserve(argv.size() + 1);
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  if (!folder.empty() && posix_spawn_file_actions_addchdir_np(&actions, folder.c_str()) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return -1;
  }
  pid_t process = -1;
  const bool searchPath = argv[0].find('/') == std::string::npos;
  const int failure = searchPath
                          ? posix_spawnp(&process, argv[0].c_str(), &actions, nullptr, arguments.data(), environ)
                          : posix_spawn(&process, argv[0].c_str(), &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) return -1;
  return process;
}

bool HostProcessRunning(int64_t process) {
  if (process <= 0) return false;
  int status = 0;
  const pid_t result = waitpid(static_cast<pid_t>(process), &status, WNOHANG);
  return result == 0;
}

void HostReleaseProcess(int64_t process) {
  if (process <= 0) return;
  // Nobody waits for this program: a detached waiter reaps it when it ends so
  // that it does not linger as a zombie.
  std::thread([process] {
    int status = 0;
    while (waitpid(static_cast<pid_t>(process), &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

bool HostIsExecutable(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  return fs::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

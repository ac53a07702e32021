#include "host/win32/Files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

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

HostFileInfo InfoFromStatus(const std::string& path, const fs::file_status& status) {
  HostFileInfo info;
  if (!fs::exists(status)) return info;
  info.exists = true;
  info.isFile = fs::is_regular_file(status);
  info.isFolder = fs::is_directory(status);
  info.isOther = !info.isFile && !info.isFolder;
  info.readOnly = access(path.c_str(), W_OK) != 0;
  return info;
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
  std::error_code error;
  return InfoFromStatus(path, fs::status(path, error));
}

bool HostMakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  fs::create_directories(path, error);
  return fs::is_directory(path, error);
}

bool HostRemoveFile(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  if (fs::is_directory(fs::symlink_status(path, error))) return false;
  return fs::remove(path, error) && !error;
}

bool HostRemoveTree(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  fs::remove_all(path, error);
  return !error && !fs::exists(fs::symlink_status(path, error));
}

bool HostRename(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool HostWriteFileAtomically(const std::string& path, const void* bytes, size_t length) {
  if (path.empty() || path.back() == '/') return false;
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
  std::string temporary = folder + ".save-XXXXXX";
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) return false;

  // Keep the permissions of a file being replaced; a new file gets the usual
  // read-write for the owner and read for the rest.
  struct stat existing;
  const mode_t mode = stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
  bool written = WriteAll(descriptor, bytes, length) && fchmod(descriptor, mode) == 0 && fsync(descriptor) == 0;
  written = (close(descriptor) == 0) && written;
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

std::vector<HostFolderEntry> HostListFolder(const std::string& folder) {
  std::vector<HostFolderEntry> entries;
  std::error_code error;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), error);
  if (error) return entries;
  for (const fs::directory_entry& entry : it) {
    std::error_code statusError;
    entries.push_back({entry.path().filename().string(),
                       InfoFromStatus(entry.path().string(), entry.status(statusError))});
  }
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

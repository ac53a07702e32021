#include "host/win32/ConfinedPath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<ConfiningRootsProvider> rootsProvider{nullptr};
std::atomic<bool> forceWalk{false};
// Cleared the first time the kernel answers that it has no openat2.
std::atomic<bool> openat2Offered{true};

// True when `path` is `root` (given with its trailing "/") or lies below it.
bool IsBelow(const std::string& path, const std::string& root) {
  if (path.compare(0, root.size(), root) == 0) return true;
  return path.size() + 1 == root.size() && root.compare(0, path.size(), path) == 0;
}

std::vector<std::string> SplitComponents(const std::string& relative) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    if (end > start) parts.push_back(relative.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

FileDescriptor OpenRoot(const std::string& root) {
  return FileDescriptor(open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

int OpenWithKernelConfinement(int rootFd, const std::string& relative, int flags, mode_t mode) {
  open_how how{};
  how.flags = uint64_t(flags | O_CLOEXEC);
  // The kernel refuses a mode without O_CREAT or O_TMPFILE.
  how.mode = (flags & (O_CREAT | O_TMPFILE)) ? mode : 0;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  const char* name = relative.empty() ? "." : relative.c_str();
  for (;;) {
    const long result = syscall(SYS_openat2, rootFd, name, &how, sizeof(how));
    if (result >= 0) return int(result);
    if (errno == EINTR || errno == EAGAIN) continue;
    return -1;
  }
}

// One component at a time, never following a link and never going up.
int OpenByWalking(int rootFd, const std::string& relative, int flags, mode_t mode) {
  const std::vector<std::string> parts = SplitComponents(relative);
  for (const std::string& part : parts) {
    if (part == "..") {
      errno = EXDEV;
      return -1;
    }
  }
  if (parts.empty()) return openat(rootFd, ".", flags | O_CLOEXEC, mode);
  FileDescriptor folder(fcntl(rootFd, F_DUPFD_CLOEXEC, 0));
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i] == ".") continue;
    FileDescriptor next(openat(folder.Get(), parts[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.Valid()) return -1;
    folder = std::move(next);
  }
  return openat(folder.Get(), parts.back().c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
}

}  // namespace

FileDescriptor::~FileDescriptor() {
  if (descriptor_ >= 0) close(descriptor_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = other.Release();
  }
  return *this;
}

int FileDescriptor::Release() {
  const int descriptor = descriptor_;
  descriptor_ = -1;
  return descriptor;
}

void HostSetConfiningRootsProvider(ConfiningRootsProvider provider) { rootsProvider.store(provider); }

ConfinedPath ConfinePath(const std::string& absolutePath) {
  ConfinedPath confined;
  confined.relative = absolutePath;
  const ConfiningRootsProvider provider = rootsProvider.load();
  if (provider == nullptr || absolutePath.empty() || absolutePath[0] != '/') return confined;
  for (std::string root : provider()) {
    if (root.empty() || root[0] != '/') continue;
    if (root.back() != '/') root += '/';
    if (root.size() <= confined.root.size() || !IsBelow(absolutePath, root)) continue;
    confined.root = root;
  }
  if (confined.Confined()) {
    confined.relative = absolutePath.size() >= confined.root.size() ? absolutePath.substr(confined.root.size()) : "";
  }
  return confined;
}

FileDescriptor OpenConfined(const ConfinedPath& path, int flags, mode_t mode) {
  if (!path.Confined()) return FileDescriptor(open(path.relative.c_str(), flags | O_CLOEXEC, mode));
  FileDescriptor root = OpenRoot(path.root);
  if (!root.Valid()) return FileDescriptor();
  if (!forceWalk.load() && openat2Offered.load()) {
    const int descriptor = OpenWithKernelConfinement(root.Get(), path.relative, flags, mode);
    if (descriptor >= 0 || errno != ENOSYS) return FileDescriptor(descriptor);
    openat2Offered.store(false);
  }
  return FileDescriptor(OpenByWalking(root.Get(), path.relative, flags, mode));
}

FileDescriptor OpenConfinedParent(const ConfinedPath& path, std::string* leaf) {
  std::string text = path.relative;
  while (!text.empty() && text.back() == '/') text.pop_back();
  const size_t slash = text.rfind('/');
  *leaf = slash == std::string::npos ? text : text.substr(slash + 1);
  if (leaf->empty() || *leaf == "." || *leaf == "..") return FileDescriptor();
  ConfinedPath parent = path;
  parent.relative = slash == std::string::npos ? std::string() : text.substr(0, slash);
  if (!path.Confined() && parent.relative.empty()) parent.relative = "/";
  return OpenConfined(parent, O_PATH | O_DIRECTORY);
}

bool MakeConfinedDirectories(const ConfinedPath& path) {
  if (!path.Confined()) {
    // Unconfined: each prefix of the absolute path in turn.
    std::string prefix;
    for (const std::string& part : SplitComponents(path.relative)) {
      prefix += "/" + part;
      if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    struct stat status;
    return stat(path.relative.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
  }
  // The root is the runtime's own folder: it may be made by its own path.
  ConfinedPath rootPath{std::string(), path.root};
  if (!OpenRoot(path.root).Valid() && !MakeConfinedDirectories(rootPath)) return false;
  ConfinedPath prefix{path.root, std::string()};
  for (const std::string& part : SplitComponents(path.relative)) {
    std::string leaf;
    prefix.relative += (prefix.relative.empty() ? "" : "/") + part;
    FileDescriptor parent = OpenConfinedParent(prefix, &leaf);
    if (!parent.Valid()) return false;
    if (mkdirat(parent.Get(), leaf.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return OpenConfined(path, O_PATH | O_DIRECTORY).Valid();
}

void ForceConfinedWalkForTesting(bool force) { forceWalk.store(force); }

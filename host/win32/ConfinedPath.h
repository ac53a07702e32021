// Opening paths beneath a root folder, so that no ".." part and no symbolic
// link can carry an operation outside the root, whatever happened to the
// folders between the moment a name was checked and the moment it is used.
//
// The kernel does the confinement where it offers openat2 with
// RESOLVE_BENEATH (links that stay beneath the root are followed); elsewhere
// the path is walked one component at a time with O_NOFOLLOW, refusing ".."
// and every symbolic link.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A descriptor that closes itself.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(other.Release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return descriptor_; }
  bool Valid() const { return descriptor_ >= 0; }
  int Release();

 private:
  int descriptor_ = -1;
};

// An absolute path split at the root that confines it: `root` (absolute,
// trailing "/") and `relative` (no leading "/"; "" names the root itself).
// An unconfined path has an empty root and its whole text in `relative`.
struct ConfinedPath {
  std::string root;
  std::string relative;
  bool Confined() const { return !root.empty(); }
};

// The roots that confine the runtime's file operations are the runtime's to
// give (its save area, its bundle and the folders it admits); the host asks
// for them on each operation, so that they are never stale.
using ConfiningRootsProvider = std::vector<std::string> (*)();
void HostSetConfiningRootsProvider(ConfiningRootsProvider provider);

// The path split at the longest confining root that contains it; unconfined
// when none does (the runtime admitted it outside every root).
ConfinedPath ConfinePath(const std::string& absolutePath);

// Opens the path: beneath its root when confined, directly otherwise.
// `flags` and `mode` are those of open(2); O_CLOEXEC is added.
FileDescriptor OpenConfined(const ConfinedPath& path, int flags, mode_t mode = 0);

// Opens the folder that holds the path's last component (O_PATH) and gives
// that component's name. Invalid when the path has no last component, when
// that component is "." or "..", or when the folder cannot be opened.
FileDescriptor OpenConfinedParent(const ConfinedPath& path, std::string* leaf);

// Creates the folders of the path that do not exist yet, each beneath the
// root; the root itself is created by its own path when missing.
bool MakeConfinedDirectories(const ConfinedPath& path);

// Test hook: forces the component-by-component walk even where openat2 is
// offered (false goes back to using it when available).
void ForceConfinedWalkForTesting(bool force);

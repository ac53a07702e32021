#include "runtime/Main/Unflatten.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "host/win32/Files.h"
#include "host/win32/Process.h"

namespace {

// Read-only by its permission bits (the file's own attribute), whoever the
// process runs as.
bool HasNoOwnerWrite(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) return true;
  return (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

bool IsPlainFile(const std::string& root, const HostFolderEntry& entry) {
  const bool hidden = !entry.name.empty() && entry.name[0] == '.';
  return entry.info.isFile && !entry.info.isOther && !hidden && !entry.info.readOnly &&
         !HasNoOwnerWrite(root + "/" + entry.name);
}

bool IsSafePart(const std::string& part) {
  return !part.empty() && part != "." && part != ".." && part.find('\\') == std::string::npos;
}

// The folder names and the file name that a flattened name spells, or
// nothing when one of them could reach outside the folder.
std::optional<std::vector<std::string>> SplitFlattenedName(const std::string& name) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = name.find('@'); at != std::string::npos; at = name.find('@', start)) {
    parts.push_back(name.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(name.substr(start));
  for (const std::string& part : parts) {
    if (!IsSafePart(part)) return std::nullopt;
  }
  return parts;
}

// The folder as an absolute path without a trailing "/".
std::string FolderRoot(const std::string& folder) {
  std::string root = folder;
  if (root.empty() || root[0] != '/') root = HostCurrentDirectory() + (root.empty() ? "" : "/" + root);
  if (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

bool MoveFlattenedFile(const std::string& root, const std::string& name, const std::vector<std::string>& parts) {
  std::string targetFolder = root;
  for (size_t i = 0; i + 1 < parts.size(); ++i) targetFolder += "/" + parts[i];
  const std::string target = targetFolder + "/" + parts.back();
  if (!HostPathStaysInside(target, root)) return false;
  if (!HostMakeDirectories(targetFolder)) return false;
  return HostMoveFileNoReplace(root + "/" + name, target);
}

}  // namespace

int UnflattenDataFiles(const std::string& folder) {
  const std::string root = FolderRoot(folder);
  int moved = 0;
  for (const HostFolderEntry& entry : HostListFolder(root)) {
    if (entry.name.find('@') == std::string::npos || !IsPlainFile(root, entry)) continue;
    const std::optional<std::vector<std::string>> parts = SplitFlattenedName(entry.name);
    if (parts && MoveFlattenedFile(root, entry.name, *parts)) ++moved;
  }
  return moved;
}

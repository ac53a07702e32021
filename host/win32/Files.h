// Files, folders and processes of the host: the operating-system calls that
// the runtime's file module sits on. Paths are UTF-8 with "/" separators.
//
// The runtime decides which names are allowed (its sandbox); here every
// operation on a path inside one of the runtime's confining roots (see
// host/win32/ConfinedPath.h) is carried out beneath that root's folder, so
// that a ".." or a symbolic link planted or swapped in on the way cannot
// carry it outside. Links that stay beneath the root are followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The process's current folder, without a trailing "/" (except for "/").
std::string HostCurrentDirectory();

// True when `path` (absolute, folded) stays inside `root` once every symbolic
// link along both is followed. Components that do not exist yet are taken as
// they are; a dangling symbolic link on the way counts as leaving the root,
// since creating a file through it would land wherever it points.
bool HostPathStaysInside(const std::string& path, const std::string& root);

struct HostFileInfo {
  bool exists = false;
  bool isFile = false;    // a regular file
  bool isFolder = false;
  bool isOther = false;   // device, socket, pipe
  bool readOnly = false;  // no write permission for this process
};
// Follows symbolic links (beneath the root, for a confined path).
HostFileInfo HostGetFileInfo(const std::string& path);

// A C stream on the file (`mode` as fopen's); null when it cannot be opened,
// when it is no regular file (a folder, a pipe, a device), or when opening
// it would leave its root.
FILE* HostOpenFile(const std::string& path, const char* mode);
// A descriptor on the file (`flags` as open(2)'s, O_CLOEXEC added), owned by
// the caller; -1 on failure. The reading form is for libraries that take a
// descriptor; HostCloseFileDescriptor closes one they did not take over.
int HostOpenFileDescriptor(const std::string& path, int flags);
int HostOpenFileDescriptorForReading(const std::string& path);
void HostCloseFileDescriptor(int descriptor);

// Creates the folder and its missing parents; true when it exists afterwards.
bool HostMakeDirectories(const std::string& path);
bool HostRemoveFile(const std::string& path);
// Removes the folder with everything below it (symbolic links are removed,
// never followed); true when it is gone.
bool HostRemoveTree(const std::string& path);
bool HostRename(const std::string& from, const std::string& to);

// Writes the bytes to a new temporary file in the target's folder, flushes
// it to the disk and renames it over the target, so the target is either
// the old file or the complete new one. False (temporary file removed) when
// any step fails.
bool HostWriteFileAtomically(const std::string& path, const void* bytes, size_t length);
// Removes, in the folder and the folders below it, the temporary files of
// HostWriteFileAtomically (only its own name pattern) last changed before the
// time `before` (seconds since the epoch): those a crash left behind.
// Answers how many were removed.
int HostRemoveStaleTemporaries(const std::string& folder, int64_t before);

struct HostFolderEntry {
  std::string name;
  HostFileInfo info;
};
// The entries of a folder without "." and ".."; empty when it cannot be read.
std::vector<HostFolderEntry> HostListFolder(const std::string& folder);

// The arguments the process was started with, the program first.
std::vector<std::string> HostProcessArguments();

// Starts the program with the argument vector (argument 0 is the program) in
// the folder ("" for the current one), directly, never through a shell. The
// program is looked up in PATH when it has no "/". Returns the process id,
// or -1 when it could not be started.
int64_t HostStartProcess(const std::vector<std::string>& argv, const std::string& folder);
// True while the process started by HostStartProcess runs; reaps it once it
// has ended.
bool HostProcessRunning(int64_t process);
// For a started process nobody waits for: it is reaped in the background when
// it ends.
void HostReleaseProcess(int64_t process);
// True when the path names a file this process may execute.
bool HostIsExecutable(const std::string& path);

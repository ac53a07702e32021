// Sandboxed file access: every file name that a script can influence passes
// through here before any file is touched.
//
// A name is mapped onto one of two roots: the bundle (the folder of the game
// data file, read-only shipped files) or the save area (a per-user folder
// where everything the game writes ends up). Names are UTF-8; "\" and "/"
// both separate folders. Relative names are taken against the process's
// current folder, "." and ".." are folded, and the result is re-rooted:
//   - a name inside the save area, the current folder, the working
//     directory or the bundle lands in the save area (ResolveSaveAreaPath);
//   - a name inside the current folder or the working directory lands in the
//     bundle (ResolveBundlePath);
//   - any other name is refused unless an allow list admits it or the game's
//     options switched the sandbox off.
// A resolved name that reaches outside its root through a symbolic link is
// refused as well.
//
// Resolved paths are absolute, use "/" and are at most kSandboxPathSize - 1
// bytes long; a refused name resolves to the empty text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Size of the path buffers of the whole-file operations, terminator included.
constexpr size_t kSandboxPathSize = 2048;

// ---------------------------------------------------------------------------
// Allow lists

// One admitted path. Entries are never removed during a run.
struct AllowListEntry {
  AllowListEntry* next;  // older entry
  char* path;            // owned copy, UTF-8
  bool prefix;           // admits every path that begins with `path`
};

struct AllowList {
  AllowListEntry* head = nullptr;  // newest first
};

// Consulted for reading from the bundle (files chosen in open dialogs).
extern AllowList BundleAllowList;
// Consulted for the save area (files chosen in save dialogs, store content).
extern AllowList SaveAreaAllowList;

// Adds an entry at the head of the list and returns its own copy of the path
// (null for a null path). For trusted callers only: file dialogs the player
// answered and the store's user-content folders.
const char* AllowList_Add(AllowList& list, const char* path, bool prefix);
// Adds a folder that script code named (a "temprloc" option, for instance)
// only when it already lies inside the save area, so that script code can
// never widen the sandbox at run time. The entry holds the resolved folder.
// False, with the refusal logged, for a folder outside the save area.
bool AllowList_AddFromScript(AllowList& list, const char* path, bool prefix);
// True when some entry admits the path: a prefix entry by a case-sensitive
// comparison of its length, an exact entry by equality with ASCII letters
// compared without regard to case.
bool AllowList_Contains(const AllowList& list, const char* path);
// True when some prefix entry admits the path (exact entries are ignored).
bool AllowList_HasPrefixOf(const AllowList& list, const char* path);
// Frees every entry of both lists (shut-down and tests).
void AllowList_ClearAll();

// ---------------------------------------------------------------------------
// Resolution

// Writes the save-area path of `name` into destination (size bytes). Returns
// 0; -1 with an empty destination when the name is null. A refused name (or
// one whose path does not fit) leaves the destination empty and logs
// "Error! not allowing file operation with filename '%s'.\n".
int ResolveSaveAreaPath(char* destination, size_t size, const char* name);
// The same for the bundle; a refused bundle name is not logged.
int ResolveBundlePath(char* destination, size_t size, const char* name);
// Convenience forms: the resolved path, "" when refused.
std::string SaveAreaPathOf(const char* name);
std::string BundlePathOf(const char* name);

// ---------------------------------------------------------------------------
// Roots and switches

// The save area with its trailing "/": $XDG_DATA_HOME/<project name>/, else
// $HOME/.local/share/<project name>/; "" while the game's project name is
// unknown (every save-area name is then refused). Computed once and logged
// as "SavePrePend = %s\n"; the folder itself is created on demand.
const char* SaveAreaDirectory();
// The bundle folder with its trailing "/" (absolute).
const char* BundleDirectory();
// Overrides the save area or the bundle folder (tests, a relaunch into
// another game); null goes back to the computed folder.
void SetSaveAreaFolder(const char* folder);
void SetBundleFolder(const char* folder);
// Forgets the cached save area so that the next use computes it again (a
// relaunch into another game changes the project name).
void ResetSaveAreaDirectory();

// The game option that switches the sandbox off (options chunk flags bit 28);
// set by the game data loader only, never by script code.
void SetSandboxDisabled(bool disabled);
bool SandboxDisabled();
// The save area of the game that launched this one; names under it are
// accepted. Null or "" unsets it.
void SetParentSaveFolder(const char* folder);

// ---------------------------------------------------------------------------
// Whole-file operations

// True when the file can be opened for reading (a folder does not count).
bool FileExistsUTF8(const char* path);
bool FileExistsInSaveArea(const char* name);
bool FileExistsInBundle(const char* name);
// True when the save-area file was deleted.
bool DeleteFileInSaveArea(const char* name);

// The whole file in a new memory-manager block, one byte longer than the file
// with that byte 0 (so texts can be read in place), and its size in `size`
// (when given); null, with *size set to 0, when the file cannot be read.
uint8_t* LoadWholeFile(const char* path, int64_t* size);
uint8_t* LoadFileFromBundle(const char* name, int64_t* size);
uint8_t* LoadFileFromSaveArea(const char* name, int64_t* size);

// Writes the bytes to the name resolved against the save area, creating its
// folders first. The bytes go to a temporary file beside the target which
// then replaces it, so a failure or crash mid-write leaves the old file
// whole. False when the name is refused or anything fails.
bool SaveFileData(const char* name, const void* bytes, int64_t length);
// The same atomic write to an already resolved path (folders created).
bool SaveFileDataToPath(const char* path, const void* bytes, int64_t length);

// A C stream on the path (no resolution); null on failure.
FILE* OpenFileUTF8(const char* path, const char* mode);
// Creates the folder part of the path and its missing parents; true when
// there is no folder part or it exists afterwards.
bool CreateParentFolder(const char* path);
// Removes the atomic writer's temporary files that a crash during an earlier
// run left in the save area (only those, only there). Called at start-up
// once the game's data names its save area.
void RemoveStaleSaveTemporaries();

// Called by the loader after "options.ini" was read; nothing to do here.
void LoadSaveOptionsHook();

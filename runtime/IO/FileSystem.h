// Paths, files, folders and processes of the platform shell: the plain
// operations under the sandbox (they take paths as they are, no
// resolution) and the file-name helpers that work on texts only.
//
// Paths are UTF-8; "\" and "/" both separate folders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The folder of the game data file with a trailing "/" (absolute); computed
// once from the working directory. Same as BundleDirectory().
const char* GetGameDirectory();
// The process's current folder, without a trailing separator.
std::string GetWorkingDirectory();

// True when the path names a regular file (not a folder or device).
bool FileExists(const char* path);
// True when the path names a folder.
bool DirectoryExists(const char* path);
// Creates the folder and every missing parent; true when the folder exists
// afterwards. Texts of two characters or fewer count as existing.
bool EnsureDirectory(const char* path);
// Deletes every file and sub-folder, then the folder; stops at the first
// failure. False when anything could not be removed.
bool RemoveDirectoryTree(const char* path);
// Moves a file; true on success.
bool RenameFile(const char* from, const char* to);

// File attribute bits as the file built-ins report them.
enum FileAttributeBits : uint32_t {
  FILE_ATTR_READONLY = 1,
  FILE_ATTR_HIDDEN = 2,  // names beginning with "."
  FILE_ATTR_SYSTEM = 4,  // devices, sockets, pipes
  FILE_ATTR_FOLDER = 16,
  FILE_ATTR_ARCHIVE = 32,  // every regular file
};
constexpr uint32_t kFileAttributeMask = 0x37;
// The attribute bits of the path (0 when it does not exist).
uint32_t GetFileAttributeBits(const char* path);

// Text helpers. FilenameDir: the part before the last "\" or "/", "" when
// there is none or it is the first character. FilenameName: the part after
// it (the whole text when there is none). FilenameExt: from the last "."
// (dot included), "" when none. FilenameDrive: the drive part, which Linux
// paths do not have ("" for every name without a "X:" drive prefix).
std::string FilenameDir(const char* name);
std::string FilenameName(const char* name);
std::string FilenameExt(const char* name);
std::string FilenameDrive(const char* name);

// The command-line tokens of the process, the program first (what
// parameter_count and parameter_string read). Read from the process unless
// start-up or a test set them.
const std::vector<std::string>& CommandLineParameters();
void SetCommandLineParameters(int argc, const char* const* argv);

// Splits an argument text into words the way a command line is split:
// blanks separate, double quotes group and are removed.
std::vector<std::string> SplitCommandLine(const char* text);

// Starts the program with the arguments (split by SplitCommandLine) in the
// folder, directly and never through a shell. With wait set it keeps
// pumping window messages (every 50 milliseconds) until the program ends.
// True when the program started.
bool ExecuteProgram(const char* program, const char* arguments, const char* folder, bool wait);
// The shell's "open": an executable file is started with the arguments (no
// wait); any other file or a URL is handed to the desktop's opener
// ("xdg-open", started directly, the arguments dropped). True when the
// program or the opener started.
bool ShellExecuteOpen(const char* program, const char* arguments, const char* folder);

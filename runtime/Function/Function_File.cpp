// The whole-file, folder, file-name, command-line and process built-ins, and
// the registration of the file family.
#include "runtime/Function/Function_File.h"

#include <cctype>
#include <string>
#include <vector>

#include "host/win32/Environment.h"
#include "host/win32/Files.h"
#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/IO/FileHandle.h"
#include "runtime/IO/FileSystem.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

#define FILE_BUILTIN(name) \
  void name([[maybe_unused]] ScriptValue& result, CInstance*, CInstance*, int32_t, [[maybe_unused]] ScriptValue* args)

void Log(const char* format, const char* text) {
  if (OutputConsole != nullptr) OutputConsole->Output(format, text);
}

void AnswerBool(ScriptValue& result, bool truth) { AssignValueReal(result, truth ? 1.0 : 0.0); }

// The save-area path when the file is there, else the bundle path when it is
// there, else "".
std::string ExistingFilePath(const char* name) {
  if (FileExistsInSaveArea(name)) return SaveAreaPathOf(name);
  if (FileExistsInBundle(name)) return BundlePathOf(name);
  return {};
}

// ---------------------------------------------------------------------------
// Whole files and folders

FILE_BUILTIN(F_FileExists) {
  const char* name = KVGS(args, 0);
  AnswerBool(result, FileExistsInBundle(name) || FileExistsInSaveArea(name));
}

FILE_BUILTIN(F_FileDelete) {
  const char* name = KVGS(args, 0);
  AnswerBool(result, FileExistsInSaveArea(name) && DeleteFileInSaveArea(name));
}

FILE_BUILTIN(F_FileRename) {
  const std::string from = KVGS(args, 0);
  const char* to = KVGS(args, 1);
  if (!FileExistsInSaveArea(from.c_str())) return;
  const std::string fromPath = SaveAreaPathOf(from.c_str());
  const std::string toPath = SaveAreaPathOf(to);
  AnswerBool(result, !toPath.empty() && CreateParentFolder(toPath.c_str()) && RenameFile(fromPath.c_str(), toPath.c_str()));
}

FILE_BUILTIN(F_FileCopy) {
  AssignValueReal(result, -1.0);
  const std::string source = KVGS(args, 0);
  const std::string destination = KVGS(args, 1);
  const std::string sourcePath = ExistingFilePath(source.c_str());
  int64_t length = 0;
  uint8_t* bytes = LoadWholeFile(sourcePath.c_str(), &length);
  if (bytes == nullptr) bytes = LoadFileFromBundle(source.c_str(), &length);
  if (bytes == nullptr) {
    Log("Unable to open source file %s\n", source.c_str());
    return;
  }
  const std::string destinationPath = SaveAreaPathOf(destination.c_str());
  const bool written = SaveFileDataToPath(destinationPath.c_str(), bytes, length);
  MEM_FREE(bytes);
  if (!written) {
    Log("Unable to open destination file %s\n", destination.c_str());
    return;
  }
  AssignValueReal(result, 0.0);
}

FILE_BUILTIN(F_DirectoryExists) {
  const char* name = KVGS(args, 0);
  AnswerBool(result, DirectoryExists(SaveAreaPathOf(name).c_str()) || DirectoryExists(BundlePathOf(name).c_str()));
}

FILE_BUILTIN(F_DirectoryCreate) {
  char path[1024];
  ResolveSaveAreaPath(path, sizeof(path), KVGS(args, 0));
  AnswerBool(result, path[0] != '\0' && EnsureDirectory(path));
}

// True when removing the folder would take the save area, the bundle, the
// user's home or the whole disk with it.
bool IsProtectedFolder(const std::string& path) {
  std::string folder = path;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder.empty() || folder == "/") return true;
  const char* home = HostGetEnvironment("HOME");
  for (const char* root : {SaveAreaDirectory(), BundleDirectory(), home}) {
    if (root == nullptr || root[0] == '\0') continue;
    std::string protectedRoot = root;
    if (protectedRoot.back() != '/') protectedRoot += '/';
    if ((folder + "/").size() <= protectedRoot.size() && protectedRoot.compare(0, folder.size() + 1, folder + "/") == 0) {
      return true;
    }
  }
  return false;
}

FILE_BUILTIN(F_DirectoryDestroy) {
  const std::string path = SaveAreaPathOf(KVGS(args, 0));
  if (path.empty()) return;
  if (IsProtectedFolder(path)) {
    Log("Error! not allowing directory_destroy of '%s'.\n", path.c_str());
    return;
  }
  RemoveDirectoryTree(path.c_str());
}

// ---------------------------------------------------------------------------
// Finding files

struct FindListState {
  int index = 0;
  std::vector<std::string> names;
  bool active = false;
};

FindListState& FindList() {
  static FindListState list;
  return list;
}

// Windows-style wildcards: "*" any run, "?" one character, letters in any
// case; "*.*" matches every name, with or without a dot.
bool WildcardMatches(const char* pattern, const char* name) {
  if (std::string(pattern) == "*.*") return true;
  const char* starPattern = nullptr;
  const char* starName = nullptr;
  while (*name != '\0') {
    if (*pattern == '*') {
      starPattern = ++pattern;
      starName = name;
    } else if (*pattern == '?' ||
               std::tolower(static_cast<unsigned char>(*pattern)) == std::tolower(static_cast<unsigned char>(*name))) {
      ++pattern;
      ++name;
    } else if (starPattern != nullptr) {
      pattern = starPattern;
      name = ++starName;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

uint32_t AttributeBits(const HostFolderEntry& entry) {
  uint32_t bits = 0;
  if (entry.info.readOnly) bits |= FILE_ATTR_READONLY;
  if (!entry.name.empty() && entry.name[0] == '.') bits |= FILE_ATTR_HIDDEN;
  if (entry.info.isOther) bits |= FILE_ATTR_SYSTEM;
  if (entry.info.isFolder) bits |= FILE_ATTR_FOLDER;
  if (entry.info.isFile) bits |= FILE_ATTR_ARCHIVE;
  return bits & kFileAttributeMask;
}

bool EntryWanted(uint32_t entryBits, uint32_t wanted) {
  if (entryBits & FILE_ATTR_FOLDER) return (wanted & FILE_ATTR_FOLDER) != 0;
  return (wanted & ~uint32_t(FILE_ATTR_FOLDER)) == 0 || (wanted & entryBits) != 0;
}

void CollectMatchingFiles(const std::string& pattern, uint32_t wanted, std::vector<std::string>& names) {
  if (pattern.empty()) return;
  const size_t slash = pattern.rfind('/');
  const std::string folder = pattern.substr(0, slash + 1);
  const std::string mask = pattern.substr(slash + 1);
  for (const HostFolderEntry& entry : HostListFolder(folder)) {
    if (!WildcardMatches(mask.c_str(), entry.name.c_str())) continue;
    if (!EntryWanted(AttributeBits(entry), wanted)) continue;
    bool known = false;
    for (const std::string& name : names) known = known || name == entry.name;
    if (!known) names.push_back(entry.name);
  }
}

void ForgetFindList() {
  FindListState& list = FindList();
  list.active = false;
  list.names.clear();
  list.index = 0;
}

FILE_BUILTIN(F_FileFindFirst) {
  ForgetFindList();
  AssignValueString(result, "");
  char savePattern[1024];
  char bundlePattern[1024];
  const char* mask = KVGS(args, 0);
  ResolveSaveAreaPath(savePattern, sizeof(savePattern), mask);
  ResolveBundlePath(bundlePattern, sizeof(bundlePattern), mask);
  const uint32_t wanted = static_cast<uint32_t>(KVGI64(args, 1));
  FindListState& list = FindList();
  CollectMatchingFiles(savePattern, wanted, list.names);
  CollectMatchingFiles(bundlePattern, wanted, list.names);
  if (list.names.empty()) return;
  list.active = true;
  AssignValueString(result, list.names[0].c_str());
}

FILE_BUILTIN(F_FileFindNext) {
  FindListState& list = FindList();
  if (list.active && ++list.index < static_cast<int>(list.names.size())) {
    AssignValueString(result, list.names[list.index].c_str());
    return;
  }
  AssignValueString(result, "");
}

FILE_BUILTIN(F_FileFindClose) {
  if (FindList().active) ForgetFindList();
}

FILE_BUILTIN(F_FileAttributes) {
  const std::string path = ExistingFilePath(KVGS(args, 0));
  AssignValueReal(result, path.empty() ? 0.0 : double(GetFileAttributeBits(path.c_str())));
}

// ---------------------------------------------------------------------------
// File names

// The name text of argument 0; null (after the fatal report naming the
// built-in) for a string value without text.
const char* NameArgument(ScriptValue* args, const char* builtin) {
  if (args[0].Kind() == KIND_STRING && GetValueString(args[0]) == nullptr) {
    ReportScriptError("null string passed to %s", builtin);
    return nullptr;
  }
  return KVGS(args, 0);
}

// The folder of the name; a bare name takes the folder where it exists
// ("" when it exists in neither root).
std::string FolderOfName(const char* name) {
  std::string folder = FilenameDir(name);
  if (folder.empty()) {
    const std::string path = ExistingFilePath(name);
    if (path.empty()) return {};
    folder = FilenameDir(path.c_str());
  }
  if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

FILE_BUILTIN(F_FilenameName) { AssignValueString(result, FilenameName(KVGS(args, 0)).c_str()); }

FILE_BUILTIN(F_FilenamePath) {
  const char* name = NameArgument(args, "filename_path");
  if (name == nullptr) return;
  const std::string folder = FolderOfName(name);
  AssignValueString(result, folder.empty() ? "" : (folder + "/").c_str());
}

FILE_BUILTIN(F_FilenameDir) {
  const char* name = NameArgument(args, "filename_dir");
  if (name == nullptr) return;
  AssignValueString(result, FolderOfName(name).c_str());
}

FILE_BUILTIN(F_FilenameDrive) { AssignValueString(result, FilenameDrive(KVGS(args, 0)).c_str()); }

FILE_BUILTIN(F_FilenameExt) { AssignValueString(result, FilenameExt(KVGS(args, 0)).c_str()); }

FILE_BUILTIN(F_FilenameChangeExt) {
  const std::string name = KVGS(args, 0);
  const std::string extension = KVGS(args, 1);
  const size_t dot = name.rfind('.');
  std::string changed;
  if (dot != std::string::npos) {
    changed = name.substr(0, dot) + extension;
  } else if (!extension.empty() && extension[0] != '.') {
    changed = name + "." + extension;
  } else {
    changed = name + extension;
  }
  AssignValueString(result, changed.c_str());
}

// ---------------------------------------------------------------------------
// Command line, environment and processes

FILE_BUILTIN(F_ExecuteProgram) {
  const std::string program = KVGS(args, 0);
  const std::string arguments = KVGS(args, 1);
  const bool wait = KVGB(args, 2);
  if (ExecuteProgram(program.c_str(), arguments.c_str(), GetWorkingDirectory().c_str(), wait)) {
    AssignValueReal(result, 0.0);
    return;
  }
  Log("Cannot execute %s\n", program.c_str());
  AssignValueReal(result, -1.0);
}

FILE_BUILTIN(F_ExecuteShell) {
  const std::string program = KVGS(args, 0);
  const std::string arguments = KVGS(args, 1);
  AssignValueReal(result, 0.0);
  if (program.empty()) return;
  if (!ShellExecuteOpen(program.c_str(), arguments.c_str(), GetWorkingDirectory().c_str())) {
    Log("Cannot execute %s\n", program.c_str());
    AssignValueReal(result, -1.0);
  }
}

FILE_BUILTIN(F_ParameterCount) { AssignValueReal(result, double(CommandLineParameters().size())); }

FILE_BUILTIN(F_ParameterString) {
  const int n = KVGI32(args, 0);
  const std::vector<std::string>& parameters = CommandLineParameters();
  AssignValueString(result, n >= 0 && n < static_cast<int>(parameters.size()) ? parameters[n].c_str() : "");
}

FILE_BUILTIN(F_EnvironmentGetVariable) {
  const char* value = HostGetEnvironment(KVGS(args, 0));
  AssignValueString(result, value != nullptr ? value : "");
}

#undef FILE_BUILTIN

}  // namespace

void RegisterFileSystemFunctions() {
  AddBuiltinFunction("file_exists", F_FileExists, 1, 0);
  AddBuiltinFunction("file_delete", F_FileDelete, 1, 0);
  AddBuiltinFunction("file_rename", F_FileRename, 2, 0);
  AddBuiltinFunction("file_copy", F_FileCopy, 2, 0);
  AddBuiltinFunction("directory_exists", F_DirectoryExists, 1, 0);
  AddBuiltinFunction("directory_create", F_DirectoryCreate, 1, 0);
  AddBuiltinFunction("directory_destroy", F_DirectoryDestroy, 1, 0);
  AddBuiltinFunction("file_find_first", F_FileFindFirst, 2, 0);
  AddBuiltinFunction("file_find_next", F_FileFindNext, 0, 0);
  AddBuiltinFunction("file_find_close", F_FileFindClose, 0, 0);
  AddBuiltinFunction("file_attributes", F_FileAttributes, 2, 0);
  AddBuiltinFunction("filename_name", F_FilenameName, 1, 0);
  AddBuiltinFunction("filename_path", F_FilenamePath, 1, 0);
  AddBuiltinFunction("filename_dir", F_FilenameDir, 1, 0);
  AddBuiltinFunction("filename_drive", F_FilenameDrive, 1, 0);
  AddBuiltinFunction("filename_ext", F_FilenameExt, 1, 0);
  AddBuiltinFunction("filename_change_ext", F_FilenameChangeExt, 2, 0);
  AddBuiltinFunction("execute_program", F_ExecuteProgram, 3, 0);
  AddBuiltinFunction("execute_shell", F_ExecuteShell, 2, 0);
  AddBuiltinFunction("parameter_count", F_ParameterCount, 0, 0);
  AddBuiltinFunction("parameter_string", F_ParameterString, 1, 0);
  AddBuiltinFunction("environment_get_variable", F_EnvironmentGetVariable, 1, 0);
}

void RegisterFileFunctions() {
  ClearFileTables();
  RegisterFileHandleFunctions();
  RegisterFileSystemFunctions();
  RegisterIniFunctions();
}

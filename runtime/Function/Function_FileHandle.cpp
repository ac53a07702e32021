// The numbered text and binary file built-ins and the older single text file.
#include <cstdio>
#include <string>

#include "runtime/Base/Value.h"
#include "runtime/Buffer/Buffer.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_File.h"
#include "runtime/IO/FileHandle.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

#define FILE_BUILTIN(name) \
  void name([[maybe_unused]] ScriptValue& result, CInstance*, CInstance*, int32_t, [[maybe_unused]] ScriptValue* args)

// Longest line or text the older single file's reads answer.
constexpr int kLegacyTextLimit = 1023;

void Report(const char* text) { ReportRuntimeError(text, false); }

void Log(const char* format, const char* text) {
  if (OutputConsole != nullptr) OutputConsole->Output(format, text);
}

// printf of one number into a text of the size it needs.
std::string FormatNumber(const char* format, double number) {
  const int length = std::snprintf(nullptr, 0, format, number);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  std::snprintf(text.data(), text.size() + 1, format, number);
  return text;
}

// Where a file to read is: the save area when it is there, else the bundle
// when it is there, else "".
std::string PathForReading(const char* name) {
  if (FileExistsInSaveArea(name)) return SaveAreaPathOf(name);
  if (FileExistsInBundle(name)) return BundlePathOf(name);
  return {};
}

// ---------------------------------------------------------------------------
// Text files

void OpenTextRecord(int number, const std::string& name, FileHandle* handle, int state) {
  TextFileRecord& record = TextFileTable[number];
  record.name = name;
  record.handle = handle;
  record.state = state;
}

// The lowest free text number, or -1 after the report.
int TakeTextNumber() {
  const int number = FreeTextFileNumber();
  if (number < 0) Report("Cannot open another file (maximum exceeded).");
  return number;
}

// The handle of an open text number in the given state, or null after the
// report.
FileHandle* TextHandle(ScriptValue* args, int state) {
  const int number = KVGI32(args, 0);
  if (number >= 1 && number < kFileTableSize && TextFileTable[number].state == state &&
      TextFileTable[number].handle != nullptr) {
    return TextFileTable[number].handle;
  }
  Report(state == TEXT_FILE_READING ? "File is not opened for reading." : "File not opened for writing.");
  return nullptr;
}

FILE_BUILTIN(F_FileTextOpenRead) {
  AssignValueReal(result, -1.0);
  const char* name = KVGS(args, 0);
  const int number = TakeTextNumber();
  if (number < 0) return;
  const std::string path = PathForReading(name);
  if (path.empty()) {
    Log("ERROR!!! :: Failed to open file: %s\n", name);
    return;
  }
  FileHandle* handle = FileHandle_Open(path.c_str(), "rt");
  if (handle == nullptr) {
    Log("ERROR!!! :: Failed to open file: %s\n", path.c_str());
    return;
  }
  OpenTextRecord(number, path, handle, TEXT_FILE_READING);
  AssignValueReal(result, number);
}

// Opens a save-area file for writing: "w" starts empty, "a+" keeps the
// content and writes after it.
void OpenTextForWriting(ScriptValue& result, const char* name, const char* mode) {
  AssignValueReal(result, -1.0);
  const int number = TakeTextNumber();
  if (number < 0) return;
  const std::string path = SaveAreaPathOf(name);
  if (path.empty()) {
    Log("ERROR!!! :: Failed to open file: %s\n", name);
    return;
  }
  FileHandle* handle = FileHandle_Open(path.c_str(), mode);
  if (handle == nullptr) {
    Log("ERROR!!! :: Failed to open file: %s\n", path.c_str());
    return;
  }
  OpenTextRecord(number, path, handle, TEXT_FILE_WRITING);
  AssignValueReal(result, number);
}

FILE_BUILTIN(F_FileTextOpenWrite) { OpenTextForWriting(result, KVGS(args, 0), "w"); }

FILE_BUILTIN(F_FileTextOpenAppend) {
  const char* name = KVGS(args, 0);
  // A shipped file is appended to through its save-area copy.
  if (!FileExistsInSaveArea(name) && FileExistsInBundle(name)) {
    int64_t length = 0;
    if (uint8_t* bytes = LoadFileFromBundle(name, &length)) {
      SaveFileData(name, bytes, length);
      MEM_FREE(bytes);
    }
  }
  OpenTextForWriting(result, name, "a+");
}

FILE_BUILTIN(F_FileTextOpenFromString) {
  AssignValueReal(result, -1.0);
  if (args[0].Kind() != KIND_STRING) {
    Log("%s", "ERROR!!! :: wrong type for filename\n");
    return;
  }
  const int number = TakeTextNumber();
  if (number < 0) return;
  const char* text = GetValueString(args[0]);
  const std::string bytes = text != nullptr ? text : "";
  FileHandle* handle = FileHandle_OpenOnBytes(bytes.data(), static_cast<int64_t>(bytes.size()));
  if (handle == nullptr) return;
  OpenTextRecord(number, "FileFromString", handle, TEXT_FILE_READING);
  AssignValueReal(result, number);
}

FILE_BUILTIN(F_FileTextClose) {
  const int number = KVGI32(args, 0);
  if (number < 1 || number >= kFileTableSize) {
    Report("Trying to close text file that has not been opened.");
    return;
  }
  TextFileRecord& record = TextFileTable[number];
  if (record.state != TEXT_FILE_CLOSED) FileHandle_Close(record.handle);
  record = TextFileRecord();
}

FILE_BUILTIN(F_FileTextReadln) {
  FileHandle* handle = TextHandle(args, TEXT_FILE_READING);
  if (handle == nullptr) return;
  std::string line;
  while (!FileHandle_Eof(handle)) {
    const int c = FileHandle_ReadChar(handle);
    line += static_cast<char>(c);
    if (c == '\n') break;
  }
  AssignValueString(result, line.c_str());
}

FILE_BUILTIN(F_FileTextReadString) {
  FileHandle* handle = TextHandle(args, TEXT_FILE_READING);
  if (handle == nullptr) return;
  std::string text;
  while (!FileHandle_Eof(handle)) {
    const int c = FileHandle_ReadChar(handle);
    if (c == '\r' || c == '\n') {
      FileHandle_Seek(handle, -1, 1);  // the line end stays unread
      break;
    }
    if (c != 255) text += static_cast<char>(c);
  }
  AssignValueString(result, text.c_str());
}

FILE_BUILTIN(F_FileTextReadReal) {
  FileHandle* handle = TextHandle(args, TEXT_FILE_READING);
  if (handle != nullptr) AssignValueReal(result, FileHandle_ReadReal(handle));
}

FILE_BUILTIN(F_FileTextEof) {
  FileHandle* handle = TextHandle(args, TEXT_FILE_READING);
  if (handle != nullptr) AssignValueReal(result, FileHandle_Eof(handle) ? 1.0 : 0.0);
}

FILE_BUILTIN(F_FileTextEoln) {
  FileHandle* handle = TextHandle(args, TEXT_FILE_READING);
  if (handle != nullptr) AssignValueReal(result, FileHandle_Eoln(handle) ? 1.0 : 0.0);
}

FILE_BUILTIN(F_FileTextWriteString) {
  FileHandle* handle = TextHandle(args, TEXT_FILE_WRITING);
  if (handle != nullptr) FileHandle_WriteText(handle, KVGS(args, 1));
}

FILE_BUILTIN(F_FileTextWriteReal) {
  FileHandle* handle = TextHandle(args, TEXT_FILE_WRITING);
  if (handle != nullptr) FileHandle_WriteText(handle, FormatNumber("%g ", KVGR(args, 1)).c_str());
}

FILE_BUILTIN(F_FileTextWriteln) {
  FileHandle* handle = TextHandle(args, TEXT_FILE_WRITING);
  if (handle != nullptr) FileHandle_WriteText(handle, "\n");
}

// ---------------------------------------------------------------------------
// Binary files

// The record of an open binary number, or null after the report.
BinaryFileRecord* BinaryRecord(ScriptValue* args, const char* report) {
  const int number = KVGI32(args, 0);
  if (number >= 1 && number < kFileTableSize && BinaryFileTable[number].inUse) return &BinaryFileTable[number];
  Report(report);
  return nullptr;
}

FILE_BUILTIN(F_FileBinOpen) {
  AssignValueReal(result, -1.0);
  const char* name = KVGS(args, 0);
  const int mode = KVGI32(args, 1);
  const int number = FreeBinaryFileNumber();
  if (number < 0) {
    Report("Cannot open another file (maximum exceeded).");
    return;
  }
  std::string path = PathForReading(name);
  if (path.empty()) path = SaveAreaPathOf(name);
  FileHandle* handle = nullptr;
  if (!path.empty()) {
    if (mode != 0) CreateParentFolder(path.c_str());
    handle = FileHandle_Open(path.c_str(), mode == 0 ? "rb" : mode == 1 ? "wb" : "rw");
  }
  if (handle == nullptr) {
    Log("Error opening binary file %s\n", name);
    return;
  }
  BinaryFileRecord& record = BinaryFileTable[number];
  record.name = path;
  record.mode = mode;
  record.handle = handle;
  record.inUse = true;
  AssignValueReal(result, number);
}

FILE_BUILTIN(F_FileBinRewrite) {
  BinaryFileRecord* record = BinaryRecord(args, "Trying to rewrite unopened file.");
  if (record == nullptr) return;
  FileHandle_Close(record->handle);
  record->handle = FileHandle_Open(record->name.c_str(), "wb+");
  record->mode = 1;
}

FILE_BUILTIN(F_FileBinClose) {
  BinaryFileRecord* record = BinaryRecord(args, "Trying to close unopened file.");
  if (record == nullptr) return;
  FileHandle_Close(record->handle);
  *record = BinaryFileRecord();
}

FILE_BUILTIN(F_FileBinPosition) {
  if (BinaryFileRecord* record = BinaryRecord(args, "File is not opened.")) {
    AssignValueReal(result, double(FileHandle_Tell(record->handle)));
  }
}

FILE_BUILTIN(F_FileBinSize) {
  if (BinaryFileRecord* record = BinaryRecord(args, "File is not opened.")) {
    AssignValueReal(result, double(FileHandle_Size(record->handle)));
  }
}

FILE_BUILTIN(F_FileBinSeek) {
  if (BinaryFileRecord* record = BinaryRecord(args, "File is not opened.")) {
    FileHandle_Seek(record->handle, KVGI32(args, 1), 0);
  }
}

FILE_BUILTIN(F_FileBinReadByte) {
  BinaryFileRecord* record = BinaryRecord(args, "File is not opened.");
  if (record == nullptr) return;
  uint8_t byte = 0;
  if (record->mode == 1 || record->handle == nullptr || record->name.empty() ||
      FileHandle_Read(&byte, 1, 1, record->handle) != 1) {
    Report("Error reading byte.");
    AssignValueReal(result, 0.0);
    return;
  }
  AssignValueReal(result, byte);
}

FILE_BUILTIN(F_FileBinWriteByte) {
  BinaryFileRecord* record = BinaryRecord(args, "File is not opened.");
  if (record == nullptr || (record->mode != 1 && record->mode != 2)) return;
  const uint8_t byte = static_cast<uint8_t>(KVGI32(args, 1));
  FileHandle_Write(&byte, 1, 1, record->handle);
}

// ---------------------------------------------------------------------------
// The older single text file. Its names go through the sandbox like every
// other file name, and it is held in memory like the numbered files; on disk
// its lines end in CR LF, and reads take CR LF as one line end.

void CloseLegacyFile() {
  if (LegacyTextFile.state != TEXT_FILE_CLOSED) FileHandle_Close(LegacyTextFile.handle);
  LegacyTextFile = TextFileRecord();
}

FileHandle* LegacyHandle(int state, const char* report) {
  if (LegacyTextFile.state == state && LegacyTextFile.handle != nullptr) return LegacyTextFile.handle;
  Report(report);
  return nullptr;
}

// Reads up to the LF (kept, with the CR before it dropped) or the end.
std::string LegacyReadLine(FileHandle* handle, bool keepLineEnd) {
  std::string line;
  while (!FileHandle_Eof(handle) && static_cast<int>(line.size()) < kLegacyTextLimit) {
    const int c = FileHandle_ReadChar(handle);
    if (c == '\r' && !FileHandle_Eof(handle) && handle->buffer->data[handle->buffer->position] == '\n') continue;
    if (c == '\n' || (!keepLineEnd && c == '\r')) {
      if (keepLineEnd) line += '\n';
      break;
    }
    line += static_cast<char>(c);
  }
  return line;
}

FILE_BUILTIN(F_FileOpenRead) {
  CloseLegacyFile();
  const char* name = KVGS(args, 0);
  const std::string path = PathForReading(name);
  if (path.empty()) return;
  FileHandle* handle = FileHandle_Open(path.c_str(), "rt");
  if (handle != nullptr) OpenTextRecord(0, path, handle, TEXT_FILE_READING);
}

void OpenLegacyForWriting(ScriptValue* args, const char* mode, const char* report) {
  CloseLegacyFile();
  const char* name = args[0].Kind() == KIND_STRING ? GetValueString(args[0]) : nullptr;
  const std::string path = name != nullptr ? SaveAreaPathOf(name) : std::string();
  FileHandle* handle = path.empty() ? nullptr : FileHandle_Open(path.c_str(), mode);
  if (handle == nullptr) {
    Report(report);
    return;
  }
  OpenTextRecord(0, path, handle, TEXT_FILE_WRITING);
}

FILE_BUILTIN(F_FileOpenWrite) { OpenLegacyForWriting(args, "w", "Error opening file for writing."); }

FILE_BUILTIN(F_FileOpenAppend) { OpenLegacyForWriting(args, "a+", "Error opening file for appending."); }

FILE_BUILTIN(F_FileClose) { CloseLegacyFile(); }

FILE_BUILTIN(F_FileEof) {
  if (FileHandle* handle = LegacyHandle(TEXT_FILE_READING, "File is not opened for reading.")) {
    AssignValueReal(result, FileHandle_Eof(handle) ? 1.0 : 0.0);
  }
}

FILE_BUILTIN(F_FileReadln) {
  if (FileHandle* handle = LegacyHandle(TEXT_FILE_READING, "File not opened for reading.")) {
    AssignValueString(result, LegacyReadLine(handle, true).c_str());
  }
}

FILE_BUILTIN(F_FileReadString) {
  if (FileHandle* handle = LegacyHandle(TEXT_FILE_READING, "File not opened for reading.")) {
    AssignValueString(result, LegacyReadLine(handle, false).c_str());
  }
}

FILE_BUILTIN(F_FileReadReal) {
  FileHandle* handle = LegacyHandle(TEXT_FILE_READING, "File not opened for reading.");
  if (handle == nullptr) return;
  bool found = false;
  const double number = FileHandle_ReadReal(handle, &found);
  if (found) AssignValueReal(result, number);
}

FILE_BUILTIN(F_FileWriteln) {
  if (FileHandle* handle = LegacyHandle(TEXT_FILE_WRITING, "File not opened for writing.")) {
    FileHandle_WriteText(handle, "\n");
  }
}

FILE_BUILTIN(F_FileWriteString) {
  if (FileHandle* handle = LegacyHandle(TEXT_FILE_WRITING, "File not opened for writing.")) {
    FileHandle_WriteText(handle, KVGS(args, 0));
  }
}

FILE_BUILTIN(F_FileWriteReal) {
  if (FileHandle* handle = LegacyHandle(TEXT_FILE_WRITING, "File not opened for writing.")) {
    FileHandle_WriteText(handle, FormatNumber("%10.4f", KVGR(args, 0)).c_str());
  }
}

#undef FILE_BUILTIN

}  // namespace

void RegisterFileHandleFunctions() {
  AddBuiltinFunction("file_bin_open", F_FileBinOpen, 2, 0);
  AddBuiltinFunction("file_bin_rewrite", F_FileBinRewrite, 1, 0);
  AddBuiltinFunction("file_bin_close", F_FileBinClose, 1, 0);
  AddBuiltinFunction("file_bin_position", F_FileBinPosition, 1, 0);
  AddBuiltinFunction("file_bin_size", F_FileBinSize, 1, 0);
  AddBuiltinFunction("file_bin_seek", F_FileBinSeek, 2, 0);
  AddBuiltinFunction("file_bin_read_byte", F_FileBinReadByte, 1, 0);
  AddBuiltinFunction("file_bin_write_byte", F_FileBinWriteByte, 2, 0);
  AddBuiltinFunction("file_text_open_from_string", F_FileTextOpenFromString, 1, 0);
  AddBuiltinFunction("file_text_open_read", F_FileTextOpenRead, 1, 0);
  AddBuiltinFunction("file_text_open_write", F_FileTextOpenWrite, 1, 0);
  AddBuiltinFunction("file_text_open_append", F_FileTextOpenAppend, 1, 0);
  AddBuiltinFunction("file_text_close", F_FileTextClose, 1, 0);
  AddBuiltinFunction("file_text_read_string", F_FileTextReadString, 1, 0);
  AddBuiltinFunction("file_text_read_real", F_FileTextReadReal, 1, 0);
  AddBuiltinFunction("file_text_readln", F_FileTextReadln, 1, 0);
  AddBuiltinFunction("file_text_eof", F_FileTextEof, 1, 0);
  AddBuiltinFunction("file_text_eoln", F_FileTextEoln, 1, 0);
  AddBuiltinFunction("file_text_write_string", F_FileTextWriteString, 2, 0);
  AddBuiltinFunction("file_text_write_real", F_FileTextWriteReal, 2, 0);
  AddBuiltinFunction("file_text_writeln", F_FileTextWriteln, 1, 0);
  AddBuiltinFunction("file_open_read", F_FileOpenRead, 1, 0);
  AddBuiltinFunction("file_open_write", F_FileOpenWrite, 1, 0);
  AddBuiltinFunction("file_open_append", F_FileOpenAppend, 1, 0);
  AddBuiltinFunction("file_close", F_FileClose, 0, 0);
  AddBuiltinFunction("file_read_string", F_FileReadString, 0, 0);
  AddBuiltinFunction("file_read_real", F_FileReadReal, 0, 0);
  AddBuiltinFunction("file_readln", F_FileReadln, 0, 0);
  AddBuiltinFunction("file_eof", F_FileEof, 0, 0);
  AddBuiltinFunction("file_write_string", F_FileWriteString, 1, 0);
  AddBuiltinFunction("file_write_real", F_FileWriteReal, 1, 0);
  AddBuiltinFunction("file_writeln", F_FileWriteln, 0, 0);
}

// Memory-backed files behind the numbered file built-ins: opening for reading
// loads the whole file into a grow buffer, reads and writes work on that
// buffer, and closing a writable handle writes the buffer back into the save
// area in one piece (atomically: the old file stays whole until the new one
// is complete).
#pragma once

#include <cstdint>
#include <string>

class IBuffer;

struct FileHandle {
  IBuffer* buffer = nullptr;  // grow, alignment 1; its position is the file position
  bool textMode = false;      // a UTF-8 byte-order mark was skipped on load
  bool named = false;
  std::string name;           // the path written back on close
  bool writable = false;
};

// Opens a handle; the mode is a set of letters: "t" text, "r" read, "w"
// write (starts empty), "a" append (loads, position at the end), "+"
// writable. Reading loads the path through the bundle, then the save area.
// Null when reading without a writable letter finds no file.
FileHandle* FileHandle_Open(const char* path, const char* mode);
// Over a copy of the bytes; nameless, never written back.
FileHandle* FileHandle_OpenOnBytes(const void* bytes, int64_t length);
// Writes a writable, named handle back (the bytes up to the used size) and
// frees it. False when the write-back failed (logged).
bool FileHandle_Close(FileHandle* handle);

int64_t FileHandle_Read(void* destination, int64_t size, int64_t count, FileHandle* handle);
int64_t FileHandle_Write(const void* source, int64_t size, int64_t count, FileHandle* handle);
// Writes the text with every LF that no CR precedes turned into CR LF (a LF
// at the start of the text always counts as such); answers the bytes written.
int64_t FileHandle_WriteText(FileHandle* handle, const char* text);
// The next byte (0..255); at the end 255, and the position moves on by one.
int FileHandle_ReadChar(FileHandle* handle);
// Skips white space and converts the number at the position (strtod); 0
// and no advance when none stands there. `found` tells which it was.
double FileHandle_ReadReal(FileHandle* handle, bool* found = nullptr);
bool FileHandle_Eof(const FileHandle* handle);
// At the end, or the next byte is CR or LF (nothing consumed).
bool FileHandle_Eoln(const FileHandle* handle);
// Origin 0 start, 1 relative, 2 end (offset counted back); any other origin
// leaves the position. Answers the new position.
int64_t FileHandle_Seek(FileHandle* handle, int64_t offset, int origin);
int64_t FileHandle_Tell(const FileHandle* handle);
// Bytes in the file (the buffer's size).
int64_t FileHandle_Size(const FileHandle* handle);

// ---------------------------------------------------------------------------
// The numbered files of the built-ins (main thread only)

// Numbers 1 to 31; record 0 of the text table is the legacy single file.
constexpr int kFileTableSize = 32;

struct BinaryFileRecord {
  std::string name;
  int mode = 0;  // as given to file_bin_open: 0 read, 1 write, other read-write
  FileHandle* handle = nullptr;
  bool inUse = false;
};

enum TextFileState : int {
  TEXT_FILE_CLOSED = 0,
  TEXT_FILE_READING = 1,
  TEXT_FILE_WRITING = 2,
};

struct TextFileRecord {
  std::string name;
  FileHandle* handle = nullptr;
  int state = TEXT_FILE_CLOSED;
};

extern BinaryFileRecord BinaryFileTable[kFileTableSize];
extern TextFileRecord TextFileTable[kFileTableSize];
// The older single text file; held in memory like the numbered ones.
extern TextFileRecord& LegacyTextFile;

// Frees every record (handles are dropped unwritten): at registration.
void ClearFileTables();
// Shut-down: every open file (binary, text and the legacy file) is written
// back when writable, and closed, so that a game that ends with a file open
// keeps what it wrote.
void CloseAllFiles();
// The lowest free number 1..31 of the table, or -1 when all are in use.
int FreeBinaryFileNumber();
int FreeTextFileNumber();

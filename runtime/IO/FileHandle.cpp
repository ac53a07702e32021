#include "runtime/IO/FileHandle.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "runtime/Buffer/Buffer.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"

BinaryFileRecord BinaryFileTable[kFileTableSize];
TextFileRecord TextFileTable[kFileTableSize];
TextFileRecord& LegacyTextFile = TextFileTable[0];

namespace {

// Digits a number in a file may take; a longer run is not a number anyone
// writes, and the bound keeps each read short.
constexpr int64_t kLongestNumberText = 1024;

bool HasLetter(const char* mode, char letter) { return std::strchr(mode, letter) != nullptr; }

// A handle over a loaded block (taken over by the buffer).
FileHandle* HandleOverBlock(uint8_t* bytes, int64_t length) {
  auto* handle = new FileHandle;
  handle->buffer = NewBufferOnData(bytes, static_cast<int32_t>(length), eBuffer_Grow, 1, true);
  handle->buffer->usedSize = static_cast<int32_t>(length);
  return handle;
}

FileHandle* EmptyHandle() {
  auto* handle = new FileHandle;
  handle->buffer = NewBuffer(0, eBuffer_Grow, 1);
  return handle;
}

uint8_t* LoadForReading(const char* path, int64_t* length) {
  uint8_t* bytes = LoadFileFromBundle(path, length);
  if (bytes == nullptr) bytes = LoadFileFromSaveArea(path, length);
  // Buffers count in 32 bits; a larger file is not opened.
  if (bytes != nullptr && *length > kBufferMaxSize) {
    MEM_FREE(bytes);
    bytes = nullptr;
  }
  return bytes;
}

bool CloseRecordHandle(FileHandle*& handle) {
  const bool written = handle == nullptr || FileHandle_Close(handle);
  handle = nullptr;
  return written;
}

}  // namespace

FileHandle* FileHandle_Open(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr) return nullptr;
  const bool reading = HasLetter(mode, 'r') || HasLetter(mode, 'a');
  const bool appending = HasLetter(mode, 'a');
  const bool writable = HasLetter(mode, '+') || HasLetter(mode, 'w') || appending;
  const bool textMode = HasLetter(mode, 't');

  FileHandle* handle = nullptr;
  if (reading) {
    int64_t length = 0;
    if (uint8_t* bytes = LoadForReading(path, &length)) {
      handle = HandleOverBlock(bytes, length);
      if (textMode && length > 2 && std::memcmp(handle->buffer->data, "\xEF\xBB\xBF", 3) == 0) {
        handle->buffer->Seek(eBuffer_SeekStart, 3);
      }
    }
  }
  if (writable) {
    if (handle == nullptr) {
      handle = EmptyHandle();
    } else if (appending) {
      handle->buffer->Seek(eBuffer_SeekEnd, 0);
    }
    handle->name = path;
    handle->named = true;
    handle->writable = true;
  }
  if (handle != nullptr) handle->textMode = textMode;
  return handle;
}

FileHandle* FileHandle_OpenOnBytes(const void* bytes, int64_t length) {
  if (length <= 0 || bytes == nullptr) return EmptyHandle();
  if (length > kBufferMaxSize) return nullptr;
  auto* copy = static_cast<uint8_t*>(MEM_ALLOC(static_cast<uint32_t>(length), false));
  std::memcpy(copy, bytes, static_cast<size_t>(length));
  return HandleOverBlock(copy, length);
}

bool FileHandle_Close(FileHandle* handle) {
  if (handle == nullptr) return true;
  bool written = true;
  if (handle->writable && handle->named) {
    written = SaveFileData(handle->name.c_str(), handle->buffer->data, handle->buffer->usedSize);
    if (!written && OutputConsole != nullptr) OutputConsole->Output("Unable to write file %s\n", handle->name.c_str());
  }
  delete handle->buffer;
  delete handle;
  return written;
}

int64_t FileHandle_Read(void* destination, int64_t size, int64_t count, FileHandle* handle) {
  if (handle == nullptr) return 0;
  return IBuffer_ReadBytes(handle->buffer, destination, size, count);
}

int64_t FileHandle_Write(const void* source, int64_t size, int64_t count, FileHandle* handle) {
  if (handle == nullptr) return 0;
  return IBuffer_WriteBytes(handle->buffer, source, size, count);
}

int64_t FileHandle_WriteText(FileHandle* handle, const char* text) {
  if (handle == nullptr || text == nullptr || text[0] == '\0') return 0;
  std::string converted;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '\n' && (c == text || c[-1] != '\r')) converted += '\r';
    converted += *c;
  }
  return FileHandle_Write(converted.data(), 1, static_cast<int64_t>(converted.size()), handle);
}

int FileHandle_ReadChar(FileHandle* handle) {
  if (handle == nullptr) return 255;
  IBuffer* buffer = handle->buffer;
  if (buffer->position < buffer->size) return buffer->data[buffer->position++];
  buffer->Seek(eBuffer_SeekRelative, 1);
  return 255;
}

double FileHandle_ReadReal(FileHandle* handle, bool* found) {
  if (found != nullptr) *found = false;
  if (handle == nullptr) return 0.0;
  IBuffer* buffer = handle->buffer;
  while (buffer->position < buffer->size && std::isspace(buffer->data[buffer->position])) ++buffer->position;
  if (buffer->position >= buffer->size) return 0.0;
  // strtod needs a terminated text; the data has none, so the number is
  // converted from a bounded copy and never read past the buffer's end.
  const int64_t available = std::min<int64_t>(buffer->size - buffer->position, kLongestNumberText);
  const std::string digits(reinterpret_cast<const char*>(buffer->data + buffer->position),
                           static_cast<size_t>(available));
  char* end = nullptr;
  const double number = std::strtod(digits.c_str(), &end);
  if (end == digits.c_str()) return 0.0;
  buffer->position += static_cast<int32_t>(end - digits.c_str());
  if (found != nullptr) *found = true;
  return number;
}

bool FileHandle_Eof(const FileHandle* handle) {
  return handle == nullptr || handle->buffer->position >= handle->buffer->size;
}

bool FileHandle_Eoln(const FileHandle* handle) {
  if (FileHandle_Eof(handle)) return true;
  const uint8_t next = handle->buffer->data[handle->buffer->position];
  return next == '\r' || next == '\n';
}

int64_t FileHandle_Seek(FileHandle* handle, int64_t offset, int origin) {
  if (handle == nullptr) return 0;
  if (origin < 0 || origin > 2) return handle->buffer->position;
  const int32_t clamped = static_cast<int32_t>(std::clamp<int64_t>(offset, INT32_MIN, INT32_MAX));
  return handle->buffer->Seek(origin, clamped);
}

int64_t FileHandle_Tell(const FileHandle* handle) { return handle != nullptr ? handle->buffer->position : 0; }

int64_t FileHandle_Size(const FileHandle* handle) { return handle != nullptr ? handle->buffer->size : 0; }

// ---------------------------------------------------------------------------
// Tables

void ClearFileTables() {
  for (BinaryFileRecord& record : BinaryFileTable) {
    if (record.handle != nullptr) {
      delete record.handle->buffer;
      delete record.handle;
    }
    record = BinaryFileRecord();
  }
  for (TextFileRecord& record : TextFileTable) {
    if (record.handle != nullptr) {
      delete record.handle->buffer;
      delete record.handle;
    }
    record = TextFileRecord();
  }
}

void CloseAllFiles() {
  for (BinaryFileRecord& record : BinaryFileTable) {
    if (record.inUse) CloseRecordHandle(record.handle);
    record = BinaryFileRecord();
  }
  for (TextFileRecord& record : TextFileTable) {
    if (record.state != TEXT_FILE_CLOSED) CloseRecordHandle(record.handle);
    record = TextFileRecord();
  }
}

int FreeBinaryFileNumber() {
  for (int number = 1; number < kFileTableSize; ++number) {
    if (!BinaryFileTable[number].inUse) return number;
  }
  return -1;
}

int FreeTextFileNumber() {
  for (int number = 1; number < kFileTableSize; ++number) {
    if (TextFileTable[number].state == TEXT_FILE_CLOSED) return number;
  }
  return -1;
}

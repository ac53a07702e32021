#include "runtime/Platform/RecordFile.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "runtime/Platform/MemoryManager.h"

namespace {
std::atomic<RecordFile*> eventRecordFile{nullptr};
constexpr size_t kEventTextBytes = 512;
}  // namespace

RecordFile::RecordFile(const char* fileName, int capacity) {
  const size_t nameBytes = std::strlen(fileName) + 1;
  fileName_ = static_cast<char*>(MEM_ALLOC(static_cast<uint32_t>(nameBytes), false));
  if (fileName_ != nullptr) std::memcpy(fileName_, fileName, nameBytes);
  if (capacity > 0) {
    buffer_ = static_cast<uint8_t*>(MEM_ALLOC(static_cast<uint32_t>(capacity), false));
    if (buffer_ != nullptr) capacity_ = capacity;
  }
}

RecordFile::~RecordFile() {
  Flush();
  MEM_FREE(buffer_);
  MEM_FREE(fileName_);
}

// Each append opens and closes the file, so that what was written survives
// an abrupt end of the process.
void RecordFile::AppendToFile(const void* data, uint32_t count) {
  if (fileName_ == nullptr || count == 0) return;
  FILE* file = std::fopen(fileName_, "ab");
  if (file == nullptr) return;
  std::fwrite(data, 1, count, file);
  std::fclose(file);
}

// A record that does not fit in an empty buffer goes straight to the file
// after the buffered bytes, keeping the order of the records.
void RecordFile::Write(const void* data, uint32_t count) {
  if (capacity_ <= 0) {
    AppendToFile(data, count);
    return;
  }
  const uint32_t capacity = static_cast<uint32_t>(capacity_);
  if (buffered_ + uint64_t{count} >= capacity) Flush();
  if (count >= capacity) {
    AppendToFile(data, count);
    return;
  }
  std::memcpy(buffer_ + buffered_, data, count);
  buffered_ += count;
}

void RecordFile::Flush() {
  AppendToFile(buffer_, buffered_);
  buffered_ = 0;
}

void SetEventRecordFile(RecordFile* file) { eventRecordFile.store(file, std::memory_order_release); }

void WriteEventRecord(const char* format, ...) {
  RecordFile* file = eventRecordFile.load(std::memory_order_acquire);
  if (file == nullptr) return;
  char text[kEventTextBytes];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  text[kEventTextBytes - 1] = '\0';
  const uint32_t length = static_cast<uint32_t>(std::strlen(text));
  uint8_t record[4 + 4 + kEventTextBytes];
  std::memcpy(record, "EVNT", 4);
  for (int i = 0; i < 4; ++i) record[4 + i] = static_cast<uint8_t>(length >> (8 * i));
  std::memcpy(record + 8, text, length);
  file->Write(record, 8 + length);
}

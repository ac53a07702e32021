// An append-only file of binary records, optionally buffered in memory, and
// the event record log that start-up and the debug events write through it.
#pragma once

#include <cstdint>

class RecordFile {
 public:
  // A capacity of 0 or less writes every record straight to the file.
  RecordFile(const char* fileName, int capacity);
  // Appends what is still buffered.
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  void Write(const void* data, uint32_t count);
  // Appends the buffered bytes to the file and empties the buffer.
  void Flush();

 private:
  void AppendToFile(const void* data, uint32_t count);

  uint8_t* buffer_ = nullptr;
  uint32_t buffered_ = 0;
  char* fileName_ = nullptr;
  int capacity_ = 0;
};

// The file that WriteEventRecord writes to; null (the default) turns the
// event log off. The caller keeps ownership.
void SetEventRecordFile(RecordFile* file);
// Writes one record {"EVNT", text length (32-bit little-endian), text} with
// the formatted text cut to 511 characters. Does nothing while no file is set.
void WriteEventRecord(const char* format, ...) __attribute__((format(printf, 1, 2)));

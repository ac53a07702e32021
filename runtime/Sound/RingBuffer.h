// A byte ring between the capture device's thread (writer) and the
// recording pass of the audio step (reader), under "KVRingBufferMutex".
// One byte always stays free, so it holds at most size - 1 bytes; bytes
// that do not fit are dropped.
#pragma once

#include <cstdint>

#include "runtime/Platform/Mutex.h"

class RingBuffer {
 public:
  explicit RingBuffer(uint32_t size);
  ~RingBuffer();
  RingBuffer(const RingBuffer&) = delete;
  RingBuffer& operator=(const RingBuffer&) = delete;

  uint32_t Available();
  uint32_t Read(void* destination, uint32_t length);
  uint32_t Write(const void* source, uint32_t length);

 private:
  Mutex lock_{"KVRingBufferMutex"};
  uint8_t* data_;
  uint32_t size_;
  uint32_t read_ = 0;
  uint32_t write_ = 0;
};

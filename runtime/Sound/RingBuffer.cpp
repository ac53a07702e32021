#include "runtime/Sound/RingBuffer.h"

#include <algorithm>
#include <cstring>

#include "runtime/Platform/MemoryManager.h"

RingBuffer::RingBuffer(uint32_t size) : data_(static_cast<uint8_t*>(MEM_ALLOC(size, true))), size_(size) {}

RingBuffer::~RingBuffer() { MEM_FREE(data_); }

uint32_t RingBuffer::Available() {
  MutexLock lock(lock_);
  return size_ == 0 ? 0 : (write_ - read_ + size_) % size_;
}

uint32_t RingBuffer::Read(void* destination, uint32_t length) {
  MutexLock lock(lock_);
  if (size_ == 0) return 0;
  const uint32_t n = std::min((write_ - read_ + size_) % size_, length);
  const uint32_t first = std::min(n, size_ - read_);
  std::memcpy(destination, data_ + read_, first);
  std::memcpy(static_cast<uint8_t*>(destination) + first, data_, n - first);
  read_ = (read_ + n) % size_;
  return n;
}

uint32_t RingBuffer::Write(const void* source, uint32_t length) {
  MutexLock lock(lock_);
  if (size_ == 0) return 0;
  const uint32_t free = (read_ + size_ - write_ - 1) % size_;
  const uint32_t n = std::min(free, length);
  if (n == 0) return 0;
  const uint32_t first = std::min(n, size_ - write_);
  std::memcpy(data_ + write_, source, first);
  std::memcpy(data_, static_cast<const uint8_t*>(source) + first, n - first);
  write_ = (write_ + n) % size_;
  return n;
}

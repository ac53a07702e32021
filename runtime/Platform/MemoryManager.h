// The runtime's allocator: fixed-size block pools for small requests, the C
// heap with a 32-byte header for the rest, one recursive lock for all threads.
#pragma once

#include <cstdint>

class MemoryManager {
 public:
  // Size 0 answers null. `file` and `line` name the caller; they are accepted
  // with every allocation and not stored.
  static void* Alloc(uint32_t size, const char* file, int line, bool clear);
  static void* AllocRaw(uint32_t size, const char* file, int line, bool clear);
  static void* AllocPooled(uint32_t size, bool clear);
  static void* AllocAligned(uint32_t size, uint32_t alignment, const char* file, int line, bool clear);
  static void Free(void* block);
  // Never shrinks: a block at least `size` bytes long is returned unchanged.
  static void* Realloc(void* block, uint32_t size, const char* file, int line);
  static void Resize(void*& block, uint32_t size, const char* file, int line);
  static bool IsManagedBlock(const void* block);
  static void Init();
  static void DumpTotal();

  // Statistics of live heap blocks (pooled blocks are not counted).
  static uint32_t BytesInUse();
  static uint32_t HeapBlocksInUse();
};

// Allocation helpers that name the calling source place.
#define MEM_ALLOC(size, clear) MemoryManager::Alloc((size), __FILE__, __LINE__, (clear))
#define MEM_REALLOC(block, size) MemoryManager::Realloc((block), (size), __FILE__, __LINE__)
#define MEM_FREE(block) MemoryManager::Free(block)

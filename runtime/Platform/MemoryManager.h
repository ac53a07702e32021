// The runtime's allocator: fixed-size block pools for small requests, the C
// heap with a 32-byte header for the rest, one recursive lock for all threads
// (each thread also keeps a short list of free small blocks, so the common
// allocation and release take no lock).
#pragma once

#include <cstddef>
#include <cstdint>

class CBucketBase;

class MemoryManager {
 public:
  // Receives the text of a failed allocation; `fatal` is 1 for the failures
  // of Alloc. The runtime's start-up installs its reporter here.
  using AllocationFailureCallback = void (*)(const char* text, int fatal);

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

  // The pool whose registered chunk holds `address`, or null.
  static CBucketBase* FindBucket(const void* address);
  // Enters the chunk [start, last] (inclusive) into the sorted chunk table.
  static void RegisterChunk(const void* start, const void* last);

  static void SetAllocationFailureCallback(AllocationFailureCallback callback);
  static AllocationFailureCallback GetAllocationFailureCallback();
};

// Allocation helpers that name the calling source place.
#define MEM_ALLOC(size, clear) MemoryManager::Alloc((size), __FILE__, __LINE__, (clear))
#define MEM_REALLOC(block, size) MemoryManager::Realloc((block), (size), __FILE__, __LINE__)
#define MEM_FREE(block) MemoryManager::Free(block)

// Plain forwarders to MemoryManager::Free, for code that releases blocks
// through a function pointer.
void FreeBlock(void* block);
void FreeMemory(void* block);

// Installs the out-of-memory handler and turns pooling on. Runs by itself at
// process start, before every static constructor; calling it again is harmless.
void InstallMemoryHandlers();
// The process's answer to an exhausted heap: a message box (unless headless),
// a line on standard output, exit code -1. `size` is 0 when the size of the
// failed request is not known.
[[noreturn]] void OnOutOfMemory(size_t size);

// Set to 1 when a pool's consistency check found a stray free-list entry.
extern int MemoryErrorFlag;
// Free-list entries visited by the pools' consistency checks.
extern uint32_t FreeListCheckCount;

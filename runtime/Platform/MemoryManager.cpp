#include "runtime/Platform/MemoryManager.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "host/win32/MessageBox.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/Bucket.h"
#include "runtime/Platform/Mutex.h"
#include "runtime/Support/Console.h"

int MemoryErrorFlag = 0;
uint32_t FreeListCheckCount = 0;

namespace {

// Heap blocks carry a 32-byte header: {0, requested size, 0xDEADC0DE,
// 0xBAADB00B, 16 spare bytes}. The markers identify a heap block from the
// caller's pointer alone, 24 and 20 bytes before it; the size sits 28 bytes
// before it.
constexpr uint32_t kHeapHeaderBytes = 32;
constexpr uint32_t kHeapMarkerLow = 0xDEADC0DE;
constexpr uint32_t kHeapMarkerHigh = 0xBAADB00B;
constexpr int kSizeOffset = -28;
constexpr int kMarkerLowOffset = -24;
constexpr int kMarkerHighOffset = -20;
// size + header must stay at or below 0xFFFFFFFE.
constexpr uint32_t kLargestHeapRequest = 0xFFFFFFFEu - kHeapHeaderBytes;

// An aligned block whose pointer was moved keeps the distance back to its
// raw block, with the top bit set, just before the pointer, and this marker
// before that.
constexpr uint32_t kAlignedMarker = 0x1234ABCD;
constexpr uint32_t kAlignedDistanceFlag = 0x80000000u;
constexpr int kAlignedDistanceOffset = -4;
constexpr int kAlignedMarkerOffset = -8;

struct HeapHeader {
  uint32_t reserved;
  uint32_t size;
  uint32_t markerLow;
  uint32_t markerHigh;
  uint32_t spare[4];
};
static_assert(sizeof(HeapHeader) == kHeapHeaderBytes);

// Pointers handed to Free and IsManagedBlock may be unaligned (elements that
// point into loaded data), so header words are read bytewise.
uint32_t WordAt(const void* block, int offset) {
  uint32_t word;
  std::memcpy(&word, static_cast<const char*>(block) + offset, sizeof word);
  return word;
}

void StoreWordAt(void* block, int offset, uint32_t word) {
  std::memcpy(static_cast<char*>(block) + offset, &word, sizeof word);
}

// The pools of the manager, each serving the requests up to its block size
// (the 16 KB pool only exact 16,384-byte requests). constinit: they are
// usable before any static constructor runs.
constinit CBucket<8, 131072, 1> pool8;
constinit CBucket<16, 262144, 1> pool16;
constinit CBucket<32, 262144, 1> pool32;
constinit CBucket<64, 524288, 1> pool64;
constinit CBucket<128, 524288, 1> pool128;
constinit CBucket<256, 1048576, 1> pool256;
constinit CBucket<512, 2097152, 1> pool512;
constinit CBucket<16384, 262144, 1> pool16k;

CBucketBase* const kPools[] = {&pool8, &pool16, &pool32, &pool64, &pool128, &pool256, &pool512, &pool16k};
constexpr uint32_t kPoolBlockSizes[] = {8, 16, 32, 64, 128, 256, 512, 16384};
constexpr uint32_t kLargestSmallBlock = 512;
constexpr uint32_t kPageBlockSize = 16384;
constexpr int kPageBlockPool = 7;

// The pool that serves `size`, or -1 for the heap.
int PoolIndexFor(uint32_t size) {
  if (size <= 8) return 0;
  if (size <= kLargestSmallBlock) return std::bit_width(size - 1) - 3;
  if (size == kPageBlockSize) return kPageBlockPool;
  return -1;
}

// State guarded by the manager lock.
bool poolingEnabled = false;
bool poolsReady = false;
uint32_t bytesInUse = 0;
uint32_t heapBlocksInUse = 0;

// The chunk table: {start, last byte} of every registered chunk, sorted by
// start, so that it reads as one ascending array of 2 x count words. It is
// changed only under the manager lock but read without it (Free looks up the
// pool of every block): writers bump `chunkTableVersion` to an odd value while
// they change it, and readers retry a search that overlapped a change. An
// array replaced by a larger one is never released, since a reader may still
// be searching it; the arrays grow by half each time, so the retired ones add
// up to less than twice the live one. Word 0 of an array holds its capacity
// in entries; the entries follow.
std::atomic<uintptr_t*> chunkArray{nullptr};
std::atomic<uint32_t> chunkCount{0};
std::atomic<uint32_t> chunkTableVersion{0};
constexpr uint32_t kInitialChunkCapacity = 16;

uintptr_t LoadWord(uintptr_t& word) { return std::atomic_ref<uintptr_t>(word).load(std::memory_order_relaxed); }
void StoreWord(uintptr_t& word, uintptr_t value) {
  std::atomic_ref<uintptr_t>(word).store(value, std::memory_order_relaxed);
}

std::atomic<MemoryManager::AllocationFailureCallback> failureCallback{nullptr};

// The size of the chunk a pool is asking the C heap for, so that the
// out-of-memory handler can name it; 0 for requests made elsewhere.
thread_local size_t pendingChunkBytes = 0;

// The lock lives in static storage and is never destroyed: static
// destructors free memory until the very end of the process.
Mutex& ManagerLock() {
  alignas(Mutex) static unsigned char storage[sizeof(Mutex)];
  static Mutex* lock = new (storage) Mutex("MemoryManagerMutex");
  return *lock;
}

// A chunk array with room for `capacity` entries, the first `count` copied
// from `from`.
uintptr_t* NewChunkArray(uint32_t capacity, const uintptr_t* from, uint32_t count) {
  const size_t bytes = (size_t{capacity} * 2 + 1) * sizeof(uintptr_t);
  auto* array = static_cast<uintptr_t*>(std::malloc(bytes));
  if (array == nullptr) OnOutOfMemory(bytes);
  array[0] = capacity;
  if (count != 0) std::memcpy(array + 1, from + 1, size_t{count} * 2 * sizeof(uintptr_t));
  return array;
}

// Caller holds the lock.
void SetUpChunkTable() {
  if (chunkArray.load(std::memory_order_relaxed) != nullptr) return;
  chunkArray.store(NewChunkArray(kInitialChunkCapacity, nullptr, 0), std::memory_order_release);
}

void SetUpPools() {
  SetUpChunkTable();
  for (CBucketBase* pool : kPools) pool->Reset();
  poolsReady = true;
}

// Caller holds the lock.
void* TakePooledBlock(int poolIndex, bool clear) {
  if (!poolingEnabled || poolIndex < 0) return nullptr;
  if (!poolsReady) SetUpPools();
  return kPools[poolIndex]->Alloc(clear);
}

// First index among `length` words whose word is not below `address`
// (lower_bound), without branches on the data so every search costs the same.
uint32_t LowerBoundWord(uintptr_t* words, uint32_t length, uintptr_t address) {
  if (length == 0) return 0;
  uintptr_t* base = words;
  while (length > 1) {
    uint32_t half = length / 2;
    base = (LoadWord(base[half - 1]) < address) ? base + half : base;
    length -= half;
  }
  return static_cast<uint32_t>(base - words) + (LoadWord(*base) < address ? 1 : 0);
}

// An odd position is an end word: the address lies between a chunk's start
// and its last byte. Needs no lock (see the chunk table).
CBucketBase* FindBucketOf(const void* address) {
  const uintptr_t where = reinterpret_cast<uintptr_t>(address);
  for (;;) {
    const uint32_t version = chunkTableVersion.load(std::memory_order_acquire);
    if ((version & 1) != 0) continue;
    uintptr_t* array = chunkArray.load(std::memory_order_acquire);
    if (array == nullptr) return nullptr;
    // A count read during a growth may belong to the next array: clamp it.
    const uint32_t count = std::min<uint32_t>(chunkCount.load(std::memory_order_relaxed), static_cast<uint32_t>(array[0]));
    uintptr_t* words = array + 1;
    const uint32_t position = LowerBoundWord(words, count * 2, where);
    const uintptr_t chunkStart = (position & 1) != 0 ? LoadWord(words[position - 1]) : 0;
    std::atomic_thread_fence(std::memory_order_acquire);
    if (chunkTableVersion.load(std::memory_order_relaxed) != version) continue;
    return chunkStart != 0 ? CBucketBase::OwnerOfChunk(reinterpret_cast<const void*>(chunkStart)) : nullptr;
  }
}

bool HasHeapMarkers(const void* block) {
  return WordAt(block, kMarkerLowOffset) == kHeapMarkerLow && WordAt(block, kMarkerHighOffset) == kHeapMarkerHigh;
}

// The raw heap block under an aligned block whose pointer was moved, or null.
const char* AlignedBlockBase(const void* block) {
  uint32_t distance = WordAt(block, kAlignedDistanceOffset);
  if ((distance & kAlignedDistanceFlag) == 0) return nullptr;
  if (WordAt(block, kAlignedMarkerOffset) != kAlignedMarker) return nullptr;
  const char* raw = static_cast<const char*>(block) - (distance & ~kAlignedDistanceFlag);
  return HasHeapMarkers(raw) ? raw : nullptr;
}

HeapHeader* HeaderOf(const void* block) {
  return reinterpret_cast<HeapHeader*>(const_cast<char*>(static_cast<const char*>(block)) - kHeapHeaderBytes);
}

// The C heap is called outside the lock; only the statistics need it.
void* AllocHeapBlock(uint32_t size) {
  if (size > kLargestHeapRequest) return nullptr;
  auto* header = static_cast<HeapHeader*>(std::malloc(size_t{size} + kHeapHeaderBytes));
  if (header == nullptr) return nullptr;
  // The spare words are zeroed so that no heap block can look like an
  // aligned block, whose words sit at the same place.
  *header = HeapHeader{0, size, kHeapMarkerLow, kHeapMarkerHigh, {0, 0, 0, 0}};
  {
    MutexLock guard(ManagerLock());
    bytesInUse += size;
    ++heapBlocksInUse;
  }
  return header + 1;
}

// Caller holds the lock. The markers are wiped so that a stale pointer to the
// block is no longer taken for a heap block.
void ReleaseHeapBlock(const void* block) {
  HeapHeader* header = HeaderOf(block);
  bytesInUse -= header->size;
  --heapBlocksInUse;
  header->markerLow = 0;
  header->markerHigh = 0;
  std::free(header);
}

// A block and how many bytes of it the caller may use.
struct Allocation {
  void* block;
  uint32_t usableBytes;
  bool pooled;
};

// ---- per-thread block caches
//
// Every lock and unlock costs an atomic operation, which would make a pooled
// block dearer than the C heap's own thread cache. So each thread keeps a
// short list of free blocks per small pool: Alloc pops from it and Free
// pushes onto it without the lock. The lock is taken once per batch, when a
// list runs dry (a batch is moved from the pool) or grows too long (half of
// it goes back). The pools themselves are still touched only under the lock;
// cached blocks count as used in their pool. When the thread ends its blocks
// return to their pools; from then on the thread uses the pools directly.

constexpr int kCachedPools = 7;  // the pools of 8 to 512 bytes
// About 16 KB per list, at least 32 and at most 256 blocks.
constexpr uint32_t kCacheLimit[kCachedPools] = {256, 256, 256, 256, 128, 64, 32};

enum : uint8_t { kCacheUnarmed, kCacheActive, kCacheRetired };

struct ThreadCache {
  void* heads[kCachedPools];
  uint32_t counts[kCachedPools];
  uint8_t state;
};
// Trivially constructed and destroyed, so reaching it costs no more than any
// other variable of the thread.
constinit thread_local ThreadCache threadCache{};

void* NextCached(void* block) { return *static_cast<void**>(block); }
void LinkCached(void* block, void* next) { *static_cast<void**>(block) = next; }

// Hands the first `count` blocks of a cache list back to their pool.
// Caller holds the lock.
void ReturnCachedBlocks(int poolIndex, uint32_t count) {
  ThreadCache& cache = threadCache;
  for (uint32_t i = 0; i < count && cache.heads[poolIndex] != nullptr; ++i) {
    void* block = cache.heads[poolIndex];
    cache.heads[poolIndex] = NextCached(block);
    --cache.counts[poolIndex];
    kPools[poolIndex]->Free(block);
  }
}

// Its destructor runs when the thread ends (for the main thread, before the
// static destructors) and empties the thread's cache into the pools.
struct ThreadCacheOwner {
  ~ThreadCacheOwner() {
    MutexLock guard(ManagerLock());
    for (int poolIndex = 0; poolIndex < kCachedPools; ++poolIndex) {
      ReturnCachedBlocks(poolIndex, threadCache.counts[poolIndex]);
    }
    threadCache.state = kCacheRetired;
  }
  void Arm() { threadCache.state = kCacheActive; }
};
thread_local ThreadCacheOwner threadCacheOwner;

// The slow half of a cached allocation: fills the list with a batch from the
// pool (a quarter of its limit) and answers one block, or null while pooling
// is off.
__attribute__((noinline)) void* RefillAndTake(int poolIndex) {
  ThreadCache& cache = threadCache;
  if (cache.state == kCacheUnarmed) threadCacheOwner.Arm();
  MutexLock guard(ManagerLock());
  void* block = TakePooledBlock(poolIndex, false);
  if (block == nullptr || cache.state == kCacheRetired) return block;
  for (uint32_t i = 1; i < kCacheLimit[poolIndex] / 4; ++i) {
    void* spare = kPools[poolIndex]->Alloc(false);
    LinkCached(spare, cache.heads[poolIndex]);
    cache.heads[poolIndex] = spare;
    ++cache.counts[poolIndex];
  }
  return block;
}

void* TakeCachedBlock(int poolIndex) {
  ThreadCache& cache = threadCache;
  void* block = cache.heads[poolIndex];
  if (block == nullptr) return RefillAndTake(poolIndex);
  cache.heads[poolIndex] = NextCached(block);
  --cache.counts[poolIndex];
  return block;
}

// The slow half of a cached release: a retired cache gives the block straight
// back; a list over its limit gives half of itself back.
__attribute__((noinline)) void ReleaseToPool(int poolIndex, void* block) {
  ThreadCache& cache = threadCache;
  if (cache.state == kCacheUnarmed) threadCacheOwner.Arm();
  MutexLock guard(ManagerLock());
  if (cache.state == kCacheRetired) {
    kPools[poolIndex]->Free(block);
    return;
  }
  LinkCached(block, cache.heads[poolIndex]);
  cache.heads[poolIndex] = block;
  ++cache.counts[poolIndex];
  if (cache.counts[poolIndex] > kCacheLimit[poolIndex]) ReturnCachedBlocks(poolIndex, kCacheLimit[poolIndex] / 2);
}

void ReleaseCachedBlock(int poolIndex, void* block) {
  ThreadCache& cache = threadCache;
  if (cache.state != kCacheActive || cache.counts[poolIndex] >= kCacheLimit[poolIndex]) {
    ReleaseToPool(poolIndex, block);
    return;
  }
  LinkCached(block, cache.heads[poolIndex]);
  cache.heads[poolIndex] = block;
  ++cache.counts[poolIndex];
}

// The index of one of the manager's cached pools, or -1 for any other pool.
int CachedPoolIndexOf(const CBucketBase* bucket) {
  const uint32_t blockSize = bucket->BlockBytes();
  if (blockSize < 8 || blockSize > kLargestSmallBlock) return -1;
  const int poolIndex = std::bit_width(blockSize) - 4;
  return kPools[poolIndex] == bucket ? poolIndex : -1;
}

Allocation AllocBlock(uint32_t size) {
  const int poolIndex = PoolIndexFor(size);
  if (poolIndex >= 0 && poolIndex < kCachedPools) {
    if (void* block = TakeCachedBlock(poolIndex)) return {block, kPoolBlockSizes[poolIndex], true};
  } else if (poolIndex >= 0) {
    MutexLock guard(ManagerLock());
    if (void* block = TakePooledBlock(poolIndex, false)) return {block, kPoolBlockSizes[poolIndex], true};
  }
  return {AllocHeapBlock(size), size, false};
}

void ReportAllocationFailure(uint32_t size) {
  MemoryManager::AllocationFailureCallback callback = failureCallback.load(std::memory_order_acquire);
  if (callback == nullptr) return;
  char text[1024];
  std::snprintf(text, sizeof text, "Memory allocation failed: Attempting to allocate %llu bytes\n",
                static_cast<unsigned long long>(size));
  callback(text, 1);
}

// How many bytes of `block` are usable, or false for a block the manager did
// not hand out. Caller holds the lock.
bool UsableSizeLocked(const void* block, uint32_t* size) {
  if (CBucketBase* bucket = FindBucketOf(block)) {
    *size = bucket->BlockSize();
    return true;
  }
  if (const char* raw = AlignedBlockBase(block)) {
    *size = HeaderOf(raw)->size - static_cast<uint32_t>(static_cast<const char*>(block) - raw);
    return true;
  }
  if (HasHeapMarkers(block)) {
    *size = HeaderOf(block)->size;
    return true;
  }
  return false;
}

void HandleNewFailure() { OnOutOfMemory(pendingChunkBytes); }

[[noreturn]] void ForceAccessFault() {
  volatile int* volatile nowhere = nullptr;
  *nowhere = 0;
  std::abort();
}

}  // namespace

// ---------------------------------------------------------------- pools

CBucketBase* CBucketBase::OwnerOfChunk(const void* chunkStart) {
  return static_cast<const ChunkHeader*>(chunkStart)->owner;
}

uint32_t CBucketBase::ChunkCount() const {
  uint32_t count = 0;
  for (const ChunkHeader* chunk = chunks_; chunk != nullptr; chunk = chunk->next) ++count;
  return count;
}

bool CBucketBase::OwnsAddress(const void* address) const {
  const char* where = static_cast<const char*>(address);
  for (const ChunkHeader* chunk = chunks_; chunk != nullptr; chunk = chunk->next) {
    const char* start = reinterpret_cast<const char*>(chunk);
    if (where >= start && where < start + ChunkBytes()) return true;
  }
  return false;
}

void CBucketBase::CheckFreeListEntries() {
  for (const FreeEntry* entry = freeList_; entry != nullptr; entry = entry->next) {
    ++FreeListCheckCount;
    const char* where = reinterpret_cast<const char*>(entry);
    bool inPayload = false;
    for (const ChunkHeader* chunk = chunks_; chunk != nullptr && !inPayload; chunk = chunk->next) {
      const char* start = reinterpret_cast<const char*>(chunk);
      inPayload = where >= start + sizeof(ChunkHeader) && where < start + ChunkBytes();
    }
    if (!inPayload) {
      if (MemoryErrorFlag == 0) MemoryErrorFlag = 1;
      ForceAccessFault();
    }
  }
}

// A chunk is {next chunk, owning pool, payload}. Its blocks are aligned to
// their own size, which costs at most one block of the spare room, and the
// highest block ends at the head of the free list.
void CBucketBase::AddChunk() {
  const uint32_t chunkBytes = ChunkBytes();
  pendingChunkBytes = chunkBytes;
  auto* chunk = static_cast<ChunkHeader*>(::operator new(chunkBytes));
  pendingChunkBytes = 0;
  std::memset(chunk + 1, 'x', payloadBytes_ + blockSize_);
  chunk->next = chunks_;
  chunks_ = chunk;
  if (registered_) MemoryManager::RegisterChunk(chunk, reinterpret_cast<char*>(chunk) + chunkBytes - 1);
  chunk->owner = this;

  uintptr_t first = (reinterpret_cast<uintptr_t>(chunk) + sizeof(ChunkHeader) + blockSize_) & ~uintptr_t{blockSize_ - 1};
  const uint32_t blocks = payloadBytes_ / blockSize_ - 1;
  for (uint32_t i = 0; i < blocks; ++i) {
    auto* entry = reinterpret_cast<FreeEntry*>(first + uintptr_t{i} * blockSize_);
    entry->next = freeList_;
    freeList_ = entry;
    ++freeCount_;
  }
}

// ---------------------------------------------------------------- manager

void* MemoryManager::Alloc(uint32_t size, const char* /*file*/, int /*line*/, bool clear) {
  if (size == 0) return nullptr;
  Allocation allocation = AllocBlock(size);
  if (allocation.block == nullptr) {
    ReportAllocationFailure(size);
    return nullptr;
  }
  // A pooled block is cleared whole, so that growing it later inside its
  // pool (Realloc keeps the block) finds zeroes there too.
  if (clear) std::memset(allocation.block, 0, allocation.usableBytes);
  return allocation.block;
}

void* MemoryManager::AllocRaw(uint32_t size, const char* /*file*/, int /*line*/, bool clear) {
  Allocation allocation = AllocBlock(size);
  if (clear && allocation.pooled) std::memset(allocation.block, 0, allocation.usableBytes);
  return allocation.block;
}

void* MemoryManager::AllocPooled(uint32_t size, bool clear) {
  MutexLock guard(ManagerLock());
  return TakePooledBlock(PoolIndexFor(size), clear);
}

void* MemoryManager::AllocAligned(uint32_t size, uint32_t alignment, const char* file, int line, bool clear) {
  if (size == 0) return nullptr;
  if (alignment == 0 || (alignment & (alignment - 1)) != 0 || alignment > kAlignedDistanceFlag) return nullptr;
  if (alignment - 1 > UINT32_MAX - size) return nullptr;
  char* raw = static_cast<char*>(AllocRaw(size + alignment - 1, file, line, false));
  if (raw == nullptr) return nullptr;
  const uintptr_t mask = uintptr_t{alignment} - 1;
  char* block = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(raw) + mask) & ~mask);
  if (clear) std::memset(block, 0, size);
  // A pooled raw block is aligned to its block size, which is at least the
  // alignment, so only heap blocks move, and by at least 16 bytes: the two
  // words fit between the raw and the aligned pointer.
  if (block != raw) {
    MutexLock guard(ManagerLock());
    StoreWordAt(block, kAlignedMarkerOffset, kAlignedMarker);
    StoreWordAt(block, kAlignedDistanceOffset, static_cast<uint32_t>(block - raw) | kAlignedDistanceFlag);
  }
  return block;
}

// The aligned-block words are tested before the heap markers: a moved
// aligned block may hold stale marker-like bytes in its padding, while a heap
// block's own words at those places are always zero.
void MemoryManager::Free(void* block) {
  if (block == nullptr) return;
  if (CBucketBase* bucket = FindBucketOf(block)) {
    const int poolIndex = CachedPoolIndexOf(bucket);
    if (poolIndex >= 0) {
      ReleaseCachedBlock(poolIndex, block);
    } else {
      MutexLock guard(ManagerLock());
      bucket->Free(block);
    }
    return;
  }
  {
    MutexLock guard(ManagerLock());
    if (const char* raw = AlignedBlockBase(block)) {
      ReleaseHeapBlock(raw);
      return;
    }
    if (HasHeapMarkers(block)) {
      ReleaseHeapBlock(block);
      return;
    }
  }
  std::free(block);
}

// The new block is taken and filled outside the lock: the old block belongs
// to the caller, and the failure report must not run under the lock.
void* MemoryManager::Realloc(void* block, uint32_t size, const char* file, int line) {
  if (block == nullptr) return Alloc(size, file, line, true);
  uint32_t oldSize = 0;
  bool known;
  {
    MutexLock guard(ManagerLock());
    known = UsableSizeLocked(block, &oldSize);
  }
  if (!known) {
    if (DebugConsole != nullptr) DebugConsole->Output("Why are we reallocing a block that we didn't alloc?!\n");
    return nullptr;
  }
  if (oldSize >= size) return block;
  void* grown = Alloc(size, file, line, true);
  if (grown == nullptr) return nullptr;
  std::memcpy(grown, block, oldSize);
  Free(block);
  return grown;
}

void MemoryManager::Resize(void*& block, uint32_t size, const char* file, int line) {
  block = Realloc(block, size, file, line);
}

bool MemoryManager::IsManagedBlock(const void* block) {
  if (block == nullptr) return false;
  MutexLock guard(ManagerLock());
  if (FindBucketOf(block) != nullptr) return false;
  return AlignedBlockBase(block) != nullptr || HasHeapMarkers(block);
}

CBucketBase* MemoryManager::FindBucket(const void* address) {
  MutexLock guard(ManagerLock());
  return FindBucketOf(address);
}

void MemoryManager::RegisterChunk(const void* start, const void* last) {
  MutexLock guard(ManagerLock());
  SetUpChunkTable();
  const uint32_t version = chunkTableVersion.load(std::memory_order_relaxed);
  chunkTableVersion.store(version + 1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);

  uintptr_t* array = chunkArray.load(std::memory_order_relaxed);
  const uint32_t count = chunkCount.load(std::memory_order_relaxed);
  const auto capacity = static_cast<uint32_t>(array[0]);
  if (count + 1 >= capacity) {
    array = NewChunkArray(capacity * 3 / 2, array, count);
    chunkArray.store(array, std::memory_order_release);
  }
  uintptr_t* words = array + 1;
  const uintptr_t startWord = reinterpret_cast<uintptr_t>(start);
  uint32_t slot = 0;
  while (slot < count && words[slot * 2] <= startWord) ++slot;
  for (uint32_t word = count * 2 + 1; word >= slot * 2 + 2; --word) StoreWord(words[word], words[word - 2]);
  StoreWord(words[slot * 2], startWord);
  StoreWord(words[slot * 2 + 1], reinterpret_cast<uintptr_t>(last));
  chunkCount.store(count + 1, std::memory_order_relaxed);

  chunkTableVersion.store(version + 2, std::memory_order_release);
}

void MemoryManager::Init() {
  MutexLock guard(ManagerLock());
  poolingEnabled = true;
}

void MemoryManager::DumpTotal() {
  uint32_t total = BytesInUse();
  if (OutputConsole != nullptr) {
    OutputConsole->Output("Total memory used = %ld(0x%08lx) bytes\n", static_cast<long>(total),
                          static_cast<unsigned long>(total));
  }
}

uint32_t MemoryManager::BytesInUse() {
  MutexLock guard(ManagerLock());
  return bytesInUse;
}

uint32_t MemoryManager::HeapBlocksInUse() {
  MutexLock guard(ManagerLock());
  return heapBlocksInUse;
}

void MemoryManager::SetAllocationFailureCallback(AllocationFailureCallback callback) {
  failureCallback.store(callback, std::memory_order_release);
}

MemoryManager::AllocationFailureCallback MemoryManager::GetAllocationFailureCallback() {
  return failureCallback.load(std::memory_order_acquire);
}

void FreeBlock(void* block) { MemoryManager::Free(block); }

void FreeMemory(void* block) { MemoryManager::Free(block); }

// ---------------------------------------------------------------- process start

// Linux has no C-runtime "new mode": a failing malloc returns null instead
// of calling the new-handler. Heap blocks therefore fail through Alloc's
// failure report; only operator new (pool chunks and the rest of the
// program) reaches OnOutOfMemory through the new-handler.
void InstallMemoryHandlers() {
  std::set_new_handler(HandleNewFailure);
  MemoryManager::Init();
}

void OnOutOfMemory(size_t size) {
  if (!HeadlessMode) HostShowMessageBox("Fatal Memory Error", "Out of Memory!");
  std::printf("Out of Memory allocating %zu bytes\n", size);
  std::fflush(stdout);
  std::exit(-1);
}

namespace {
// Constructor functions run by priority before the static constructors of
// default priority in every object of the program; 101 is the earliest
// priority open to programs. So the pools and the out-of-memory handler are
// in place before any static table of the runtime is built, whatever the
// link order.
__attribute__((constructor(101))) void InstallMemoryHandlersAtStart() { InstallMemoryHandlers(); }
}  // namespace

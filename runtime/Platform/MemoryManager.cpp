#include "runtime/Platform/MemoryManager.h"

#include <atomic>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "host/win32/HeapTuning.h"
#include "host/win32/MessageBox.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/Bucket.h"
#include "runtime/Platform/Mutex.h"
#include "runtime/Support/Console.h"

int MemoryErrorFlag = 0;
uint32_t FreeListCheckCount = 0;

namespace {

// ---------------------------------------------------------------- block layouts

// Heap blocks carry a 32-byte header: {0, requested size, 0xDEADC0DE,
// 0xBAADB00B, 16 spare bytes}. The markers identify a heap block from the
// caller's pointer alone, 24 and 20 bytes before it; the size sits 28 bytes
// before it.
constexpr uint32_t kHeapHeaderBytes = 32;
constexpr uint32_t kHeapMarkerLow = 0xDEADC0DE;
constexpr uint32_t kHeapMarkerHigh = 0xBAADB00B;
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
// point into loaded data), so header words are read bytewise. Telling a heap
// block from any other pointer means probing the words just before it, which
// for a foreign pointer lie outside its object: the address sanitizer is told
// that this read is meant.
__attribute__((no_sanitize("address"))) uint32_t WordAt(const void* block, int offset) {
  uint32_t word;
  std::memcpy(&word, static_cast<const char*>(block) + offset, sizeof word);
  return word;
}

void StoreWordAt(void* block, int offset, uint32_t word) {
  std::memcpy(static_cast<char*>(block) + offset, &word, sizeof word);
}

// ---------------------------------------------------------------- pools and state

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
// The pools of 8 to 512 bytes have per-thread caches (see below).
constexpr int kCachedPools = 7;

// The pool that serves `size`, or -1 for the heap.
int PoolIndexFor(uint32_t size) {
  if (size <= 8) return 0;
  if (size <= kLargestSmallBlock) return std::bit_width(size - 1) - 3;
  if (size == kPageBlockSize) return kPageBlockPool;
  return -1;
}

// The thread-cache index of one of the manager's pools, or -1.
int CachedPoolIndexOf(const CBucketBase* bucket) {
  for (int poolIndex = 0; poolIndex < kCachedPools; ++poolIndex) {
    if (kPools[poolIndex] == bucket) return poolIndex;
  }
  return -1;
}

// State guarded by the manager lock.
bool poolingEnabled = false;
bool poolsReady = false;
uint32_t bytesInUse = 0;
uint32_t heapBlocksInUse = 0;

std::atomic<MemoryManager::AllocationFailureCallback> failureCallback{nullptr};

// The size of the chunk a pool is asking the C heap for, so that the
// out-of-memory handler can name it; 0 for requests made elsewhere.
constinit thread_local size_t pendingChunkBytes = 0;

// The lock lives in static storage and is never destroyed: static
// destructors free memory until the very end of the process.
Mutex& ManagerLock() {
  alignas(Mutex) static unsigned char storage[sizeof(Mutex)];
  static Mutex* lock = new (storage) Mutex("MemoryManagerMutex");
  return *lock;
}

// Caller holds the lock.
void* TakePooledBlock(int poolIndex, bool clear) {
  if (!poolingEnabled || poolIndex < 0) return nullptr;
  if (!poolsReady) {
    for (CBucketBase* pool : kPools) pool->Reset();
    poolsReady = true;
  }
  return kPools[poolIndex]->Alloc(clear);
}

// ---------------------------------------------------------------- chunk index
//
// Free must find the pool of any address, and does so for every block, so
// the registered chunks are indexed by address: for each 128 KB granule of
// the address space, the chunks that overlap it. Registered chunks are at
// least that large (Bucket.h), so a granule meets at most two of them: the
// end of one and the start of the next. A two-level table of granules (a top
// array of leaves, each covering 4 GB) answers in two loads without the lock:
// entries only ever go from empty to filled, under the lock, and chunks are
// never released, so an entry once seen stays true.

constexpr int kGranuleShift = 17;
constexpr int kLeafBits = 15;
constexpr int kIndexedAddressBits = 48;
constexpr int kTopBits = kIndexedAddressBits - kGranuleShift - kLeafBits;
constexpr uintptr_t kLeafMask = (uintptr_t{1} << kLeafBits) - 1;

struct IndexedChunk {
  uintptr_t last;  // the chunk's last byte; 0 marks an empty entry; published last
  uintptr_t start;
  CBucketBase* owner;
  intptr_t cachedPool;  // CachedPoolIndexOf(owner)
};
struct GranuleEntry {
  IndexedChunk chunks[2];
};
// Plain data, so a leaf fresh from calloc is a valid empty leaf and only the
// pages that entries are written to are ever touched.
struct IndexLeaf {
  GranuleEntry entries[size_t{1} << kLeafBits];
};

constinit std::atomic<IndexLeaf*> chunkIndex[size_t{1} << kTopBits] = {};

struct ChunkOwner {
  CBucketBase* bucket;
  int cachedPool;
  uintptr_t chunkStart;
  uintptr_t chunkLast;
};

// The pool whose registered chunk holds `address` (after the chunk's start,
// up to its last byte), or {null, -1}. Needs no lock.
ChunkOwner FindChunkOwner(const void* address) {
  const uintptr_t where = reinterpret_cast<uintptr_t>(address);
  const uintptr_t granule = where >> kGranuleShift;
  if ((granule >> (kLeafBits + kTopBits)) != 0) return {nullptr, -1, 0, 0};
  const IndexLeaf* leaf = chunkIndex[granule >> kLeafBits].load(std::memory_order_acquire);
  if (leaf == nullptr) return {nullptr, -1, 0, 0};
  const GranuleEntry& entry = leaf->entries[granule & kLeafMask];
  for (const IndexedChunk& chunk : entry.chunks) {
    const uintptr_t last = std::atomic_ref<uintptr_t>(const_cast<uintptr_t&>(chunk.last)).load(std::memory_order_acquire);
    if (where <= last && where > chunk.start) return {chunk.owner, static_cast<int>(chunk.cachedPool), chunk.start, last};
  }
  return {nullptr, -1, 0, 0};
}

[[noreturn]] void FailChunkIndex(const char* why) {
  std::fprintf(stderr, "MemoryManager: cannot register a chunk: %s\n", why);
  std::abort();
}

// Enters the chunk in every granule it overlaps. Caller holds the lock.
void IndexChunk(uintptr_t start, uintptr_t last, CBucketBase* owner) {
  if (last < start || ((last >> kGranuleShift) >> (kLeafBits + kTopBits)) != 0) FailChunkIndex("address out of range");
  for (uintptr_t granule = start >> kGranuleShift; granule <= last >> kGranuleShift; ++granule) {
    std::atomic<IndexLeaf*>& top = chunkIndex[granule >> kLeafBits];
    IndexLeaf* leaf = top.load(std::memory_order_relaxed);
    if (leaf == nullptr) {
      leaf = static_cast<IndexLeaf*>(std::calloc(1, sizeof(IndexLeaf)));
      if (leaf == nullptr) OnOutOfMemory(sizeof(IndexLeaf));
      top.store(leaf, std::memory_order_release);
    }
    GranuleEntry& entry = leaf->entries[granule & kLeafMask];
    IndexedChunk* free = nullptr;
    for (IndexedChunk& chunk : entry.chunks) {
      if (chunk.last == 0 && free == nullptr) free = &chunk;
    }
    if (free == nullptr) FailChunkIndex("more than two chunks in 128 KB");
    free->start = start;
    free->owner = owner;
    free->cachedPool = CachedPoolIndexOf(owner);
    std::atomic_ref<uintptr_t>(free->last).store(last, std::memory_order_release);
  }
}

// ---------------------------------------------------------------- heap blocks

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

// ---------------------------------------------------------------- thread caches
//
// Every lock and unlock costs an atomic operation, which would make a pooled
// block dearer than the C heap's own per-thread cache. So each thread keeps a
// short list of free blocks per small pool: Alloc pops from it and Free
// pushes onto it without the lock. The lock is taken once per batch, when a
// list runs dry (a batch moves over from the pool) or grows too long (half of
// it goes back). The pools themselves are still touched only under the lock;
// cached blocks count as used in their pool. When the thread ends its blocks
// return to their pools, and from then on the thread uses the pools directly.

// About 16 KB per list: at most 256 and at least 32 blocks.
constexpr uint32_t kCacheLimit[kCachedPools] = {256, 256, 256, 256, 128, 64, 32};

enum : uint8_t { kCacheUnarmed, kCacheActive, kCacheRetired };

// `room` counts the blocks a list may still take. It is 0 in a thread whose
// cache is not armed yet or already retired, so that one test on the fast
// path sends those threads to the slow path.
// The thread also remembers the last chunk its Free found: chunks are never
// released, so the memo stays true, and a run of frees from one chunk skips
// the index.
struct ThreadCache {
  void* heads[kCachedPools];
  uint32_t room[kCachedPools];
  uintptr_t memoStart;  // the memo holds [memoStart, memoStart + memoSpan)
  uintptr_t memoSpan;   // 0: no memo
  int memoPool;
  uint8_t state;
};
// Trivially constructed and destroyed, so reaching it costs no more than any
// other variable of the thread.
constinit thread_local ThreadCache threadCache{};

void* NextCached(void* block) { return *static_cast<void**>(block); }

void PushCached(ThreadCache& cache, int poolIndex, void* block) {
  *static_cast<void**>(block) = cache.heads[poolIndex];
  cache.heads[poolIndex] = block;
  --cache.room[poolIndex];
}

void* PopCached(ThreadCache& cache, int poolIndex) {
  void* block = cache.heads[poolIndex];
  cache.heads[poolIndex] = NextCached(block);
  ++cache.room[poolIndex];
  return block;
}

// Hands up to `count` blocks from the head of a list back to their pool, as
// one chain. Caller holds the lock.
void ReturnCachedBlocks(ThreadCache& cache, int poolIndex, uint32_t count) {
  void* first = cache.heads[poolIndex];
  if (first == nullptr || count == 0) return;
  void* last = first;
  uint32_t taken = 1;
  for (; taken < count && NextCached(last) != nullptr; ++taken) last = NextCached(last);
  cache.heads[poolIndex] = NextCached(last);
  cache.room[poolIndex] += taken;
  kPools[poolIndex]->ReturnChain(first, last, taken);
}

// Its destructor runs when the thread ends (for the main thread, before the
// static destructors) and empties the thread's cache into the pools.
struct ThreadCacheOwner {
  ~ThreadCacheOwner() {
    MutexLock guard(ManagerLock());
    for (int poolIndex = 0; poolIndex < kCachedPools; ++poolIndex) {
      ReturnCachedBlocks(threadCache, poolIndex, UINT32_MAX);
      threadCache.room[poolIndex] = 0;
    }
    threadCache.state = kCacheRetired;
  }
  void Arm() {
    for (int poolIndex = 0; poolIndex < kCachedPools; ++poolIndex) threadCache.room[poolIndex] = kCacheLimit[poolIndex];
    threadCache.state = kCacheActive;
  }
};
thread_local ThreadCacheOwner threadCacheOwner;

void ArmThreadCache(ThreadCache& cache) {
  if (cache.state == kCacheUnarmed) threadCacheOwner.Arm();
}

// The slow half of a cached allocation: fills the list with a batch from the
// pool (a quarter of the list's limit) and answers one block of it, or null
// while pooling is off.
__attribute__((noinline)) void* RefillAndTake(int poolIndex) {
  ThreadCache& cache = threadCache;
  ArmThreadCache(cache);
  MutexLock guard(ManagerLock());
  void* block = TakePooledBlock(poolIndex, false);
  if (block == nullptr || cache.state == kCacheRetired) return block;
  const uint32_t spares = kCacheLimit[poolIndex] / 4 - 1;
  void* tail = nullptr;
  void* head = kPools[poolIndex]->TakeChain(spares, &tail);
  *static_cast<void**>(tail) = cache.heads[poolIndex];
  cache.heads[poolIndex] = head;
  cache.room[poolIndex] -= spares;
  return block;
}

void* TakeCachedBlock(int poolIndex) {
  ThreadCache& cache = threadCache;
  if (cache.heads[poolIndex] == nullptr) return RefillAndTake(poolIndex);
  return PopCached(cache, poolIndex);
}

// The slow half of a cached release: a retired cache gives the block straight
// back; a full list first gives half of itself back.
void ReleaseToPool(int poolIndex, void* block) {
  ThreadCache& cache = threadCache;
  ArmThreadCache(cache);
  MutexLock guard(ManagerLock());
  if (cache.state == kCacheRetired) {
    kPools[poolIndex]->Free(block);
    return;
  }
  if (cache.room[poolIndex] == 0) ReturnCachedBlocks(cache, poolIndex, kCacheLimit[poolIndex] / 2);
  PushCached(cache, poolIndex, block);
}

// ---------------------------------------------------------------- allocation paths

// A block and how many bytes of it the caller may use.
struct Allocation {
  void* block;
  uint32_t usableBytes;
  bool pooled;
};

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
  if (CBucketBase* bucket = FindChunkOwner(block).bucket) {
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

// Alloc for every request that the thread's lists cannot serve at once.
__attribute__((noinline)) void* AllocGeneral(uint32_t size, bool clear) {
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

// The aligned-block words are tested before the heap markers: a moved
// aligned block may hold stale marker-like bytes in its padding, while a heap
// block's own words at those places are always zero.
__attribute__((noinline)) void FreeGeneral(void* block, ChunkOwner owner) {
  if (owner.cachedPool >= 0) {
    ReleaseToPool(owner.cachedPool, block);
    return;
  }
  {
    MutexLock guard(ManagerLock());
    if (owner.bucket != nullptr) {
      owner.bucket->Free(block);
      return;
    }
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
  chunk->owner = this;
  if (registered_) MemoryManager::RegisterChunk(chunk, reinterpret_cast<char*>(chunk) + chunkBytes - 1);

  const uintptr_t first =
      (reinterpret_cast<uintptr_t>(chunk) + sizeof(ChunkHeader) + blockSize_) & ~uintptr_t{blockSize_ - 1};
  const uint32_t blocks = payloadBytes_ / blockSize_ - 1;
  for (uint32_t i = 0; i < blocks; ++i) {
    auto* entry = reinterpret_cast<FreeEntry*>(first + uintptr_t{i} * blockSize_);
    entry->next = freeList_;
    freeList_ = entry;
    ++freeCount_;
  }
}

// ---------------------------------------------------------------- manager

// The cached small sizes are served inline from the thread's list; anything
// else takes the general path.
void* MemoryManager::Alloc(uint32_t size, const char* /*file*/, int /*line*/, bool clear) {
  if (size - 1 < kLargestSmallBlock) {
    const int poolIndex = PoolIndexFor(size);
    ThreadCache& cache = threadCache;
    if (cache.heads[poolIndex] != nullptr) {
      void* block = PopCached(cache, poolIndex);
      if (clear) std::memset(block, 0, kPoolBlockSizes[poolIndex]);
      return block;
    }
  }
  return AllocGeneral(size, clear);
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

// A block of a cached pool goes onto the thread's list inline while the list
// has room; anything else takes the general path.
void MemoryManager::Free(void* block) {
  ThreadCache& cache = threadCache;
  const uintptr_t where = reinterpret_cast<uintptr_t>(block);
  if (where - cache.memoStart < cache.memoSpan && cache.room[cache.memoPool] != 0) {
    PushCached(cache, cache.memoPool, block);
    return;
  }
  if (block == nullptr) return;
  const ChunkOwner owner = FindChunkOwner(block);
  if (owner.cachedPool >= 0) {
    cache.memoStart = owner.chunkStart + 1;
    cache.memoSpan = owner.chunkLast - owner.chunkStart;
    cache.memoPool = owner.cachedPool;
    if (cache.room[owner.cachedPool] != 0) {
      PushCached(cache, owner.cachedPool, block);
      return;
    }
  }
  FreeGeneral(block, owner);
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
  // Only the bytes past the old contents need clearing: clearing the whole
  // new block first doubled the cost of every growth of a large block.
  void* grown = Alloc(size, file, line, false);
  if (grown == nullptr) return nullptr;
  uint32_t newSize = size;
  {
    MutexLock guard(ManagerLock());
    UsableSizeLocked(grown, &newSize);
  }
  std::memcpy(grown, block, oldSize);
  std::memset(static_cast<char*>(grown) + oldSize, 0, newSize - oldSize);
  Free(block);
  return grown;
}

void MemoryManager::Resize(void*& block, uint32_t size, const char* file, int line) {
  block = Realloc(block, size, file, line);
}

bool MemoryManager::IsManagedBlock(const void* block) {
  if (block == nullptr) return false;
  if (FindChunkOwner(block).bucket != nullptr) return false;
  MutexLock guard(ManagerLock());
  return AlignedBlockBase(block) != nullptr || HasHeapMarkers(block);
}

CBucketBase* MemoryManager::FindBucket(const void* address) { return FindChunkOwner(address).bucket; }

// The owner is read from the chunk's header, which must be filled in first.
void MemoryManager::RegisterChunk(const void* start, const void* last) {
  MutexLock guard(ManagerLock());
  IndexChunk(reinterpret_cast<uintptr_t>(start), reinterpret_cast<uintptr_t>(last), CBucketBase::OwnerOfChunk(start));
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
  HostKeepFreedHeapMemory();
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

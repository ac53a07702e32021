// Fixed-size block pools. A pool carves blocks of exactly B bytes out of
// large chunks taken from the C heap and keeps the free ones on a singly
// linked list, so taking and returning a block is a list pop and push.
// Chunks are never given back: pooled memory only circulates in its pool.
#pragma once

#include <cstdint>
#include <cstring>

// The state and the table of operations shared by every pool. Pools live in
// static storage for the whole process, so the base has no virtual destructor
// and its constructor is constexpr: a static pool is ready before any static
// constructor runs.
class CBucketBase {
 public:
  // Empties the pool. The chunks are not released.
  virtual void Reset() = 0;
  // Checks that every free-list entry lies inside one of the pool's chunks;
  // a stray entry ends the program at once with an access fault.
  virtual void CheckFreeList() = 0;
  virtual uint32_t BlockSize() const = 0;
  // Returns a block to the free list. A stand-alone pool answers false, and
  // changes nothing, for a block that lies in none of its chunks.
  virtual bool Free(void* block) = 0;

  // Takes a block, adding a chunk first when the free list is empty; with
  // `clear` the whole block is zeroed.
  void* Alloc(bool clear) {
    if (freeList_ == nullptr) AddChunk();
    FreeEntry* block = freeList_;
    freeList_ = block->next;
    --freeCount_;
    ++usedCount_;
    if (clear) std::memset(block, 0, blockSize_);
    return block;
  }

  // Takes `count` (at least 1) blocks at once as a chain linked through their
  // first words, adding chunks as needed; answers the head and sets `tail`.
  // The tail's link is left to the caller.
  void* TakeChain(uint32_t count, void** tail) {
    while (freeCount_ < count) AddChunk();
    FreeEntry* head = freeList_;
    FreeEntry* last = head;
    for (uint32_t i = 1; i < count; ++i) last = last->next;
    freeList_ = last->next;
    freeCount_ -= count;
    usedCount_ += count;
    *tail = last;
    return head;
  }
  // Puts back a chain of `count` blocks of this pool, linked through their
  // first words from `head` to `tail`. The pool trusts the caller.
  void ReturnChain(void* head, void* tail, uint32_t count) {
    static_cast<FreeEntry*>(tail)->next = freeList_;
    freeList_ = static_cast<FreeEntry*>(head);
    freeCount_ += count;
    usedCount_ -= count;
  }

  // The block size without a virtual call, for the allocator's hot path.
  uint32_t BlockBytes() const { return blockSize_; }
  // Blocks handed out (for the manager's pools this includes the blocks that
  // threads keep cached) and blocks on the free list.
  uint32_t UsedCount() const { return usedCount_; }
  uint32_t FreeCount() const { return freeCount_; }
  uint32_t ChunkCount() const;
  // True when `address` lies inside one of this pool's chunks.
  bool OwnsAddress(const void* address) const;
  // The pool that a chunk belongs to, read from the chunk's header.
  static CBucketBase* OwnerOfChunk(const void* chunkStart);

 protected:
  // A chunk starts with this header; the payload follows it.
  struct ChunkHeader {
    ChunkHeader* next;
    CBucketBase* owner;
  };
  // A free block holds the address of the next free block in its first word.
  struct FreeEntry {
    FreeEntry* next;
  };

  constexpr CBucketBase(uint32_t blockSize, uint32_t payloadBytes, bool registered)
      : blockSize_(blockSize), payloadBytes_(payloadBytes), registered_(registered) {}
  ~CBucketBase() = default;

  void PushFree(void* block) {
    FreeEntry* entry = static_cast<FreeEntry*>(block);
    entry->next = freeList_;
    freeList_ = entry;
    --usedCount_;
    ++freeCount_;
  }
  void ResetLists() {
    chunks_ = nullptr;
    freeList_ = nullptr;
    usedCount_ = 0;
    freeCount_ = 0;
  }
  void CheckFreeListEntries();
  // Bytes of one chunk: header, payload and one spare block for alignment.
  uint32_t ChunkBytes() const { return payloadBytes_ + blockSize_ + sizeof(ChunkHeader); }

 private:
  void AddChunk();

  ChunkHeader* chunks_ = nullptr;
  FreeEntry* freeList_ = nullptr;
  uint32_t usedCount_ = 0;
  uint32_t freeCount_ = 0;
  uint32_t blockSize_;
  uint32_t payloadBytes_;
  // Registered pools enter their chunks in the manager's chunk table, which
  // is how MemoryManager::Free finds the pool of a block.
  bool registered_;
};

// A pool of B-byte blocks carved from chunks of P payload bytes. R = 1: the
// chunks are registered with the memory manager, which finds the pool of an
// address and hands it only its own blocks. R = 0: a stand-alone pool, whose
// Free first checks that the block is one of its own.
template <uint32_t B, uint32_t P, int R>
class CBucket final : public CBucketBase {
  static_assert(B >= sizeof(void*) && (B & (B - 1)) == 0, "blocks are powers of two that hold a pointer");
  static_assert(P / B >= 2, "a chunk holds at least one block");
  // The manager indexes registered chunks by 128 KB of address space and
  // keeps at most two chunks there, so registered chunks are no smaller.
  static_assert(R == 0 || P >= 131072, "registered chunks hold at least 128 KB");

 public:
  constexpr CBucket() : CBucketBase(B, P, R != 0) {}

  void Reset() override { ResetLists(); }
  void CheckFreeList() override { CheckFreeListEntries(); }
  uint32_t BlockSize() const override { return B; }
  bool Free(void* block) override {
    if constexpr (R == 0) {
      if (!OwnsAddress(block)) return false;
    }
    PushFree(block);
    return true;
  }
};

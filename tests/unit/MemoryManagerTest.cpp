#include "runtime/Platform/MemoryManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/Bucket.h"
#include "runtime/Platform/RecordFile.h"
#include "runtime/Support/Console.h"

namespace {

// What a static constructor of this program saw of the memory manager: the
// handlers are installed before any static constructor runs.
struct StaticStartProbe {
  bool smallBlockPooled = false;
  bool newHandlerInstalled = false;
  StaticStartProbe() {
    void* block = MEM_ALLOC(24, false);
    smallBlockPooled = MemoryManager::FindBucket(block) != nullptr;
    MEM_FREE(block);
    newHandlerInstalled = std::get_new_handler() != nullptr;
  }
};
StaticStartProbe staticStartProbe;

class CapturingConsole : public tagIConsole {
 public:
  bool IsReady() override { return true; }
  void Output(const char* format, ...) override {
    char line[4096];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    text += line;
  }
  std::string text;
};

// Swaps a console global for a capturing one for the life of a test.
class ConsoleCapture {
 public:
  explicit ConsoleCapture(tagIConsole*& console) : console_(console), saved_(console) { console_ = &capture_; }
  ~ConsoleCapture() { console_ = saved_; }
  const std::string& Text() const { return capture_.text; }

 private:
  tagIConsole*& console_;
  tagIConsole* saved_;
  CapturingConsole capture_;
};

struct FailureRecord {
  int calls = 0;
  std::string text;
  int fatal = -1;
};
FailureRecord failures;

void RecordFailure(const char* text, int fatal) {
  ++failures.calls;
  failures.text = text;
  failures.fatal = fatal;
}

class FailureCallbackScope {
 public:
  FailureCallbackScope() : saved_(MemoryManager::GetAllocationFailureCallback()) {
    failures = FailureRecord{};
    MemoryManager::SetAllocationFailureCallback(RecordFailure);
  }
  ~FailureCallbackScope() { MemoryManager::SetAllocationFailureCallback(saved_); }

 private:
  MemoryManager::AllocationFailureCallback saved_;
};

bool AllBytesAre(const void* block, size_t count, uint8_t value) {
  const auto* bytes = static_cast<const uint8_t*>(block);
  for (size_t i = 0; i < count; ++i) {
    if (bytes[i] != value) return false;
  }
  return true;
}

uintptr_t Address(const void* block) { return reinterpret_cast<uintptr_t>(block); }

TEST(MemoryManagerStart, HandlersAreInstalledBeforeStaticConstructors) {
  EXPECT_TRUE(staticStartProbe.smallBlockPooled);
  EXPECT_TRUE(staticStartProbe.newHandlerInstalled);
}

TEST(MemoryManagerAlloc, SizeZeroGivesNullAndChangesNothing) {
  FailureCallbackScope scope;
  const uint32_t bytes = MemoryManager::BytesInUse();
  const uint32_t blocks = MemoryManager::HeapBlocksInUse();
  EXPECT_EQ(MEM_ALLOC(0, true), nullptr);
  EXPECT_EQ(MEM_ALLOC(0, false), nullptr);
  EXPECT_EQ(MemoryManager::BytesInUse(), bytes);
  EXPECT_EQ(MemoryManager::HeapBlocksInUse(), blocks);
  EXPECT_EQ(failures.calls, 0);
}

// Each request size and the pool block that serves it (0: the heap).
struct SizeCase {
  uint32_t size;
  uint32_t poolBlockSize;
};

class MemoryManagerSizing : public testing::TestWithParam<SizeCase> {};

TEST_P(MemoryManagerSizing, RequestGoesToTheRightPoolOrTheHeap) {
  const SizeCase c = GetParam();
  const uint32_t bytes = MemoryManager::BytesInUse();
  const uint32_t blocks = MemoryManager::HeapBlocksInUse();
  void* block = MEM_ALLOC(c.size, true);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(AllBytesAre(block, c.size, 0));
  std::memset(block, 0xA5, c.size);
  CBucketBase* bucket = MemoryManager::FindBucket(block);
  if (c.poolBlockSize != 0) {
    ASSERT_NE(bucket, nullptr);
    EXPECT_EQ(bucket->BlockSize(), c.poolBlockSize);
    EXPECT_EQ(Address(block) % c.poolBlockSize, 0u) << "pooled blocks are aligned to their size";
    EXPECT_FALSE(MemoryManager::IsManagedBlock(block));
    EXPECT_EQ(MemoryManager::BytesInUse(), bytes);
    EXPECT_EQ(MemoryManager::HeapBlocksInUse(), blocks);
  } else {
    EXPECT_EQ(bucket, nullptr);
    EXPECT_TRUE(MemoryManager::IsManagedBlock(block));
    EXPECT_EQ(MemoryManager::BytesInUse(), bytes + c.size);
    EXPECT_EQ(MemoryManager::HeapBlocksInUse(), blocks + 1);
  }
  MEM_FREE(block);
  EXPECT_EQ(MemoryManager::BytesInUse(), bytes);
  EXPECT_EQ(MemoryManager::HeapBlocksInUse(), blocks);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MemoryManagerSizing,
                         testing::Values(SizeCase{1, 8}, SizeCase{8, 8}, SizeCase{9, 16}, SizeCase{16, 16},
                                         SizeCase{17, 32}, SizeCase{33, 64}, SizeCase{64, 64}, SizeCase{65, 128},
                                         SizeCase{129, 256}, SizeCase{257, 512}, SizeCase{512, 512},
                                         SizeCase{513, 0}, SizeCase{16383, 0}, SizeCase{16384, 16384},
                                         SizeCase{16385, 0}, SizeCase{1000000, 0}));

TEST(MemoryManagerAlloc, PooledBlockIsClearedWholeAfterReuse) {
  // A 40-byte request takes a 64-byte block; reused dirty, it is cleared
  // whole so that growing it in place later finds zeroes.
  void* dirty = MEM_ALLOC(64, false);
  std::memset(dirty, 0xEE, 64);
  MEM_FREE(dirty);
  void* block = MEM_ALLOC(40, true);
  EXPECT_EQ(block, dirty) << "the pool hands out its last freed block first";
  EXPECT_TRUE(AllBytesAre(block, 64, 0));
  MEM_FREE(block);
}

TEST(MemoryManagerFailure, HugeSizesFailWithoutTheHeapAndReachTheCallback) {
  FailureCallbackScope scope;
  const uint32_t bytes = MemoryManager::BytesInUse();
  for (uint32_t size : {0xFFFFFFDFu, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
    failures = FailureRecord{};
    EXPECT_EQ(MEM_ALLOC(size, true), nullptr);
    EXPECT_EQ(failures.calls, 1);
    EXPECT_EQ(failures.fatal, 1);
    EXPECT_EQ(failures.text,
              "Memory allocation failed: Attempting to allocate " + std::to_string(size) + " bytes\n");
  }
  EXPECT_EQ(MemoryManager::BytesInUse(), bytes);
  EXPECT_EQ(MemoryManager::AllocRaw(0xFFFFFFDF, __FILE__, __LINE__, false), nullptr);
}

TEST(MemoryManagerFailure, NoCallbackMeansJustNull) {
  MemoryManager::AllocationFailureCallback saved = MemoryManager::GetAllocationFailureCallback();
  MemoryManager::SetAllocationFailureCallback(nullptr);
  EXPECT_EQ(MEM_ALLOC(0xFFFFFFF0u, false), nullptr);
  MemoryManager::SetAllocationFailureCallback(saved);
}

TEST(MemoryManagerRealloc, NullBlockGivesAZeroFilledBlock) {
  for (uint32_t size : {5u, 300u, 5000u}) {
    void* block = MEM_REALLOC(nullptr, size);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(AllBytesAre(block, size, 0));
    MEM_FREE(block);
  }
  EXPECT_EQ(MEM_REALLOC(nullptr, 0), nullptr);
}

TEST(MemoryManagerRealloc, GrowingInsideThePoolBlockKeepsIt) {
  void* block = MEM_ALLOC(40, true);
  std::memset(block, 0x11, 40);
  EXPECT_EQ(MEM_REALLOC(block, 50), block);
  EXPECT_EQ(MEM_REALLOC(block, 64), block);
  EXPECT_EQ(MEM_REALLOC(block, 10), block) << "Realloc never shrinks";
  EXPECT_EQ(MEM_REALLOC(block, 0), block);
  const auto* bytes = static_cast<const uint8_t*>(block);
  EXPECT_TRUE(AllBytesAre(bytes, 40, 0x11));
  EXPECT_TRUE(AllBytesAre(bytes + 40, 24, 0));
  MEM_FREE(block);
}

TEST(MemoryManagerRealloc, GrowingPastThePoolBlockCopiesAndZeroFills) {
  auto* block = static_cast<uint8_t*>(MEM_ALLOC(40, false));
  std::memset(block, 0x22, 64);
  auto* grown = static_cast<uint8_t*>(MEM_REALLOC(block, 100));
  ASSERT_NE(grown, block);
  ASSERT_NE(MemoryManager::FindBucket(grown), nullptr);
  EXPECT_EQ(MemoryManager::FindBucket(grown)->BlockSize(), 128u);
  EXPECT_TRUE(AllBytesAre(grown, 64, 0x22)) << "the old pool block is copied whole";
  EXPECT_TRUE(AllBytesAre(grown + 64, 64, 0));
  MEM_FREE(grown);
}

TEST(MemoryManagerRealloc, HeapBlockMovesOnlyWhenItMustGrow) {
  const uint32_t bytes = MemoryManager::BytesInUse();
  auto* block = static_cast<uint8_t*>(MEM_ALLOC(1000, false));
  std::memset(block, 0x33, 1000);
  EXPECT_EQ(MEM_REALLOC(block, 1000), block);
  auto* grown = static_cast<uint8_t*>(MEM_REALLOC(block, 1001));
  ASSERT_NE(grown, block);
  EXPECT_TRUE(AllBytesAre(grown, 1000, 0x33));
  EXPECT_EQ(grown[1000], 0);
  EXPECT_EQ(MemoryManager::BytesInUse(), bytes + 1001) << "the old block was released";
  MEM_FREE(grown);
  EXPECT_EQ(MemoryManager::BytesInUse(), bytes);
}

TEST(MemoryManagerRealloc, ForeignBlockIsReportedAndLeftAlone) {
  ConsoleCapture capture(DebugConsole);
  alignas(16) static uint8_t foreign[64] = {};
  EXPECT_EQ(MEM_REALLOC(foreign + 32, 100), nullptr);
  EXPECT_EQ(capture.Text(), "Why are we reallocing a block that we didn't alloc?!\n");
}

TEST(MemoryManagerRealloc, FailedGrowthKeepsTheOldBlock) {
  FailureCallbackScope scope;
  auto* block = static_cast<uint8_t*>(MEM_ALLOC(600, false));
  std::memset(block, 0x44, 600);
  EXPECT_EQ(MEM_REALLOC(block, 0xFFFFFFF0u), nullptr);
  EXPECT_EQ(failures.calls, 1);
  EXPECT_TRUE(MemoryManager::IsManagedBlock(block));
  EXPECT_TRUE(AllBytesAre(block, 600, 0x44));
  MEM_FREE(block);
}

TEST(MemoryManagerAligned, BlocksAreAlignedClearedAndReleased) {
  struct AlignedCase {
    uint32_t size;
    uint32_t alignment;
  };
  const AlignedCase cases[] = {{1, 1}, {16, 16}, {100, 64}, {500, 128}, {3000, 128}, {70000, 4096}};
  for (const AlignedCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " aligned to " << c.alignment);
    const uint32_t bytes = MemoryManager::BytesInUse();
    void* block = MemoryManager::AllocAligned(c.size, c.alignment, __FILE__, __LINE__, true);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Address(block) % c.alignment, 0u);
    EXPECT_TRUE(AllBytesAre(block, c.size, 0));
    std::memset(block, 0x55, c.size);
    MEM_FREE(block);
    EXPECT_EQ(MemoryManager::BytesInUse(), bytes);
  }
}

TEST(MemoryManagerAligned, MovedBlockIsManagedAndSurvivesRealloc) {
  // A heap block is 16-byte aligned, so asking for 128 moves the pointer in
  // most cases; repeat until one moved to exercise the aligned-block words.
  std::vector<void*> unmoved;
  void* moved = nullptr;
  for (int attempt = 0; attempt < 64 && moved == nullptr; ++attempt) {
    void* block = MemoryManager::AllocAligned(3000, 128, __FILE__, __LINE__, false);
    uint32_t marker;
    std::memcpy(&marker, static_cast<char*>(block) - 8, sizeof marker);
    if (marker == 0x1234ABCD) moved = block;
    else unmoved.push_back(block);
  }
  for (void* block : unmoved) MEM_FREE(block);
  ASSERT_NE(moved, nullptr);
  EXPECT_TRUE(MemoryManager::IsManagedBlock(moved));
  std::memset(moved, 0x66, 3000);
  EXPECT_EQ(MEM_REALLOC(moved, 2000), moved);
  const uint32_t bytes = MemoryManager::BytesInUse();
  auto* grown = static_cast<uint8_t*>(MEM_REALLOC(moved, 5000));
  ASSERT_NE(grown, nullptr);
  EXPECT_TRUE(AllBytesAre(grown, 3000, 0x66));
  EXPECT_TRUE(AllBytesAre(grown + 3000 + 127, 5000 - 3000 - 127, 0));
  EXPECT_EQ(MemoryManager::BytesInUse(), bytes - (3000 + 127) + 5000);
  MEM_FREE(grown);
}

TEST(MemoryManagerAligned, RefusesBadAlignmentAndOverflow) {
  EXPECT_EQ(MemoryManager::AllocAligned(0, 16, __FILE__, __LINE__, false), nullptr);
  EXPECT_EQ(MemoryManager::AllocAligned(10, 0, __FILE__, __LINE__, false), nullptr);
  EXPECT_EQ(MemoryManager::AllocAligned(10, 48, __FILE__, __LINE__, false), nullptr);
  EXPECT_EQ(MemoryManager::AllocAligned(0xFFFFFF00u, 4096, __FILE__, __LINE__, false), nullptr);
}

TEST(MemoryManagerFree, NullAndForeignHeapPointersAreAccepted) {
  MEM_FREE(nullptr);
  FreeBlock(nullptr);
  FreeMemory(nullptr);
  // Unknown pointers go to the C heap unchanged.
  MEM_FREE(std::malloc(100));
  EXPECT_FALSE(MemoryManager::IsManagedBlock(nullptr));
}

TEST(MemoryManagerFree, ForwardersReleaseThroughTheManager) {
  const uint32_t bytes = MemoryManager::BytesInUse();
  void* block = MEM_ALLOC(2000, false);
  void* other = MEM_ALLOC(3000, false);
  FreeMemory(other);
  FreeBlock(block);
  EXPECT_EQ(MemoryManager::BytesInUse(), bytes);
}

TEST(MemoryManagerDump, WritesTheBytesInUse) {
  ConsoleCapture capture(OutputConsole);
  void* block = MEM_ALLOC(70000, false);
  const uint32_t total = MemoryManager::BytesInUse();
  MemoryManager::DumpTotal();
  char expected[128];
  std::snprintf(expected, sizeof expected, "Total memory used = %u(0x%08x) bytes\n", total, total);
  EXPECT_EQ(capture.Text(), expected);
  MEM_FREE(block);
}

TEST(MemoryManagerChunks, ManyChunksStayFindable) {
  // 300 blocks of 16 KB need 20 chunks of that pool, more than the chunk
  // table's first 16 entries.
  std::vector<void*> blocks;
  for (int i = 0; i < 300; ++i) {
    blocks.push_back(MEM_ALLOC(16384, false));
    std::memset(blocks.back(), i & 0xFF, 16384);
  }
  for (void* block : blocks) {
    CBucketBase* bucket = MemoryManager::FindBucket(block);
    ASSERT_NE(bucket, nullptr);
    EXPECT_EQ(bucket->BlockSize(), 16384u);
    EXPECT_EQ(MemoryManager::FindBucket(static_cast<char*>(block) + 16383), bucket);
  }
  for (size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_TRUE(AllBytesAre(blocks[i], 16384, i & 0xFF)) << "blocks do not overlap";
  }
  for (void* block : blocks) MEM_FREE(block);
}

TEST(MemoryManagerThreads, ConcurrentAllocationsKeepBlocksAndStatisticsIntact) {
  const uint32_t bytes = MemoryManager::BytesInUse();
  const uint32_t heapBlocks = MemoryManager::HeapBlocksInUse();
  std::atomic<int> corrupted{0};
  auto work = [&](unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::pair<uint8_t*, uint32_t>> live(64, {nullptr, 0});
    for (int step = 0; step < 20000; ++step) {
      auto& [block, size] = live[random() % live.size()];
      if (block != nullptr) {
        if (!AllBytesAre(block, size, static_cast<uint8_t>(size))) ++corrupted;
        MEM_FREE(block);
      }
      size = 1 + random() % (random() % 8 == 0 ? 4000 : 512);
      block = static_cast<uint8_t*>(MEM_ALLOC(size, false));
      std::memset(block, static_cast<uint8_t>(size), size);
    }
    for (auto& [block, size] : live) MEM_FREE(block);
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < 8; ++t) threads.emplace_back(work, t + 1);
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(corrupted.load(), 0);
  EXPECT_EQ(MemoryManager::BytesInUse(), bytes);
  EXPECT_EQ(MemoryManager::HeapBlocksInUse(), heapBlocks);
}

TEST(MemoryManagerThreads, BlocksKeptByAThreadReturnToTheirPoolWhenItEnds) {
  void* probe = MEM_ALLOC(64, false);
  CBucketBase* pool = MemoryManager::FindBucket(probe);
  ASSERT_NE(pool, nullptr);
  MEM_FREE(probe);
  const uint32_t usedBefore = pool->UsedCount();

  // Blocks taken on one thread and released on another, and a thread that
  // only takes and releases its own; each ends with blocks in its cache.
  // (The main thread's own cache must not change meanwhile.)
  std::vector<void*> handedOver;
  std::thread taker([&] {
    for (int i = 0; i < 1000; ++i) handedOver.push_back(MEM_ALLOC(64, false));
  });
  taker.join();
  std::thread releaser([&] {
    MEM_FREE(nullptr);
    for (void* block : handedOver) MEM_FREE(block);
  });
  releaser.join();
  std::thread worker([] {
    void* first = MEM_ALLOC(50, true);
    MEM_FREE(nullptr);  // after the thread's cache is set up, before any memo
    std::vector<void*> blocks;
    for (int i = 0; i < 700; ++i) blocks.push_back(MEM_ALLOC(60, false));
    for (void* block : blocks) MEM_FREE(block);
    MEM_FREE(first);
  });
  worker.join();
  EXPECT_EQ(pool->UsedCount(), usedBefore);
}

// ---------------------------------------------------------------- pools

TEST(Bucket, ChunkHoldsOneBlockFewerThanItsPayloadAndAddsChunksOnDemand) {
  static CBucket<8, 131072, 0> pool;
  std::vector<void*> blocks;
  for (int i = 0; i < 16383; ++i) blocks.push_back(pool.Alloc(false));
  EXPECT_EQ(pool.ChunkCount(), 1u);
  EXPECT_EQ(pool.FreeCount(), 0u);
  EXPECT_EQ(pool.UsedCount(), 16383u);
  EXPECT_GT(Address(blocks[0]), Address(blocks[1])) << "the highest block is handed out first";
  for (void* block : blocks) EXPECT_EQ(Address(block) % 8, 0u);

  void* next = pool.Alloc(true);
  EXPECT_EQ(pool.ChunkCount(), 2u);
  EXPECT_EQ(pool.FreeCount(), 16382u);
  EXPECT_TRUE(AllBytesAre(next, 8, 0));
  EXPECT_FALSE(MemoryManager::FindBucket(next)) << "a stand-alone pool does not register its chunks";

  for (void* block : blocks) EXPECT_TRUE(pool.Free(block));
  EXPECT_TRUE(pool.Free(next));
  EXPECT_EQ(pool.UsedCount(), 0u);
  EXPECT_EQ(pool.FreeCount(), 2u * 16383u);
}

TEST(Bucket, ChainsMoveManyBlocksAtOnceAcrossChunks) {
  static CBucket<256, 4096, 0> pool;  // 15 blocks per chunk
  void* tail = nullptr;
  void* head = pool.TakeChain(40, &tail);
  EXPECT_EQ(pool.ChunkCount(), 3u);
  EXPECT_EQ(pool.UsedCount(), 40u);
  EXPECT_EQ(pool.FreeCount(), 5u);
  std::vector<void*> chain;
  for (void* block = head;; block = *static_cast<void**>(block)) {
    chain.push_back(block);
    EXPECT_TRUE(pool.OwnsAddress(block));
    if (block == tail) break;
  }
  EXPECT_EQ(chain.size(), 40u);
  pool.ReturnChain(head, tail, 40);
  EXPECT_EQ(pool.UsedCount(), 0u);
  EXPECT_EQ(pool.FreeCount(), 45u);
  EXPECT_EQ(pool.Alloc(false), head) << "the chain went back on top of the free list";
}

TEST(Bucket, StandAlonePoolRefusesForeignBlocks) {
  static CBucket<16, 4096, 0> pool;
  void* own = pool.Alloc(false);
  alignas(16) static uint8_t foreign[16];
  void* managed = MEM_ALLOC(16, false);
  const uint32_t usedCount = pool.UsedCount();
  const uint32_t freeCount = pool.FreeCount();
  EXPECT_FALSE(pool.Free(foreign));
  EXPECT_FALSE(pool.Free(managed));
  EXPECT_EQ(pool.UsedCount(), usedCount);
  EXPECT_EQ(pool.FreeCount(), freeCount);
  EXPECT_TRUE(pool.Free(own));
  MEM_FREE(managed);
}

TEST(Bucket, RegisteredPoolIsFoundByTheManager) {
  static CBucket<64, 131072, 1> pool;
  void* block = pool.Alloc(false);
  EXPECT_EQ(MemoryManager::FindBucket(block), &pool);
  MEM_FREE(block);  // the manager hands it back to its pool
  EXPECT_EQ(pool.UsedCount(), 0u);
  EXPECT_EQ(pool.BlockSize(), 64u);
}

void CheckPoolWithAStrayEntry() {
  static CBucket<32, 131072, 1> trusting;
  alignas(32) static uint8_t stray[32];
  trusting.Alloc(false);
  trusting.Free(stray);  // a registered pool trusts its caller
  trusting.CheckFreeList();
}

TEST(Bucket, CheckFreeListCountsEntriesAndStopsOnAStrayOne) {
  static CBucket<32, 4096, 0> pool;
  pool.Free(pool.Alloc(false));
  const uint32_t before = FreeListCheckCount;
  pool.CheckFreeList();
  EXPECT_EQ(FreeListCheckCount - before, pool.FreeCount());
  EXPECT_EQ(MemoryErrorFlag, 0);

  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(CheckPoolWithAStrayEntry(), "");
}

// ---------------------------------------------------------------- out of memory

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(OutOfMemory, PrintsTheSizeAndExitsWithMinusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The death-test child runs this test again, so the name must not vary.
  const auto path = std::filesystem::temp_directory_path() / "memory-manager-test-oom.txt";
  std::filesystem::remove(path);
  EXPECT_EXIT(
      {
        HeadlessMode = true;
        if (std::freopen(path.c_str(), "w", stdout) == nullptr) std::abort();
        OnOutOfMemory(123);
      },
      testing::ExitedWithCode(255), "");
  EXPECT_EQ(ReadFile(path), "Out of Memory allocating 123 bytes\n");
  std::filesystem::remove(path);
}

TEST(OutOfMemory, FailingOperatorNewEndsTheProcess) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer reports huge requests itself instead of calling the new-handler";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        HeadlessMode = true;
        volatile size_t huge = std::numeric_limits<size_t>::max() / 4;
        void* never = ::operator new(huge);
        std::printf("%p\n", never);
      },
      testing::ExitedWithCode(255), "");
}

// ---------------------------------------------------------------- record file

class RecordFileTest : public testing::Test {
 protected:
  void SetUp() override {
    path_ = std::filesystem::temp_directory_path() /
            ("records-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".bin");
    std::filesystem::remove(path_);
  }
  void TearDown() override {
    SetEventRecordFile(nullptr);
    std::filesystem::remove(path_);
  }
  std::string Contents() const { return ReadFile(path_); }
  std::filesystem::path path_;
};

TEST_F(RecordFileTest, UnbufferedWritesAppendAtOnce) {
  RecordFile file(path_.c_str(), 0);
  file.Write("abc", 3);
  EXPECT_EQ(Contents(), "abc");
  file.Write("de", 2);
  EXPECT_EQ(Contents(), "abcde");
}

TEST_F(RecordFileTest, BufferedWritesKeepTheirOrderWhateverTheirSize) {
  {
    RecordFile file(path_.c_str(), 8);
    file.Write("abc", 3);
    EXPECT_EQ(Contents(), "") << "held in the buffer";
    file.Write("defg", 4);
    EXPECT_EQ(Contents(), "");
    file.Write("hi", 2);  // 7 + 2 reach the capacity: the buffer goes out first
    EXPECT_EQ(Contents(), "abcdefg");
    const std::string big(100, 'z');
    file.Write(big.data(), static_cast<uint32_t>(big.size()));  // larger than the buffer
    EXPECT_EQ(Contents(), "abcdefghi" + big);
    file.Write("jk", 2);
  }
  EXPECT_EQ(Contents(), "abcdefghi" + std::string(100, 'z') + "jk") << "the destructor flushes";
}

TEST_F(RecordFileTest, EventRecordsCarryTheirLengthAndAreCut) {
  WriteEventRecord("SwitchRoom to %s", "ignored");  // no file: nothing happens
  RecordFile file(path_.c_str(), 0);
  SetEventRecordFile(&file);
  WriteEventRecord("SwitchRoom to %s", "rm_start");
  const std::string text = "SwitchRoom to rm_start";
  std::string expected = "EVNT";
  expected += static_cast<char>(text.size());
  expected += std::string(3, '\0');
  expected += text;
  EXPECT_EQ(Contents(), expected);

  std::filesystem::remove(path_);
  WriteEventRecord("%s", std::string(600, 'q').c_str());
  const std::string cut = Contents();
  ASSERT_EQ(cut.size(), 8u + 511u);
  EXPECT_EQ(static_cast<uint8_t>(cut[4]) | static_cast<uint8_t>(cut[5]) << 8, 511);
  EXPECT_EQ(cut.substr(8), std::string(511, 'q'));
}

}  // namespace

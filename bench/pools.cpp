// The pooled allocator against the C heap for the small sizes that script
// values, strings and containers ask for.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "runtime/Platform/MemoryManager.h"

namespace {

struct PoolAllocator {
  static void* Alloc(uint32_t size) { return MEM_ALLOC(size, false); }
  static void Free(void* block) { MEM_FREE(block); }
};

struct HeapAllocator {
  static void* Alloc(uint32_t size) { return std::malloc(size); }
  static void Free(void* block) { std::free(block); }
};

// A cheap generator so that the pattern, not the random numbers, is timed.
struct XorShift {
  uint32_t state = 2463534242u;
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
};

// One block taken and given back, again and again.
template <typename Allocator>
void AllocFree(benchmark::State& state) {
  const auto size = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    void* block = Allocator::Alloc(size);
    benchmark::DoNotOptimize(block);
    Allocator::Free(block);
  }
  state.SetItemsProcessed(state.iterations());
}

// Many live blocks of mixed sizes (8 to 512 bytes); each step frees a random
// one and takes a new block of a random size in its place.
template <typename Allocator>
void MixedLiveBlocks(benchmark::State& state) {
  const auto liveCount = static_cast<size_t>(state.range(0));
  XorShift random;
  std::vector<void*> live(liveCount);
  for (void*& block : live) block = Allocator::Alloc(8 + random.Next() % 505);
  for (auto _ : state) {
    void*& slot = live[random.Next() % liveCount];
    Allocator::Free(slot);
    slot = Allocator::Alloc(8 + random.Next() % 505);
    benchmark::DoNotOptimize(slot);
  }
  for (void* block : live) Allocator::Free(block);
  state.SetItemsProcessed(state.iterations());
}

// A burst of blocks taken and then released in order, as a frame's
// temporaries are.
template <typename Allocator>
void Burst(benchmark::State& state) {
  const auto size = static_cast<uint32_t>(state.range(0));
  std::vector<void*> blocks(1024);
  for (auto _ : state) {
    for (void*& block : blocks) block = Allocator::Alloc(size);
    benchmark::DoNotOptimize(blocks.data());
    for (void* block : blocks) Allocator::Free(block);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(blocks.size()));
}

void BM_PoolAllocFree(benchmark::State& state) { AllocFree<PoolAllocator>(state); }
void BM_MallocFree(benchmark::State& state) { AllocFree<HeapAllocator>(state); }
void BM_PoolMixed(benchmark::State& state) { MixedLiveBlocks<PoolAllocator>(state); }
void BM_MallocMixed(benchmark::State& state) { MixedLiveBlocks<HeapAllocator>(state); }
void BM_PoolBurst(benchmark::State& state) { Burst<PoolAllocator>(state); }
void BM_MallocBurst(benchmark::State& state) { Burst<HeapAllocator>(state); }

}  // namespace

BENCHMARK(BM_PoolAllocFree)->RangeMultiplier(2)->Range(8, 512);
BENCHMARK(BM_MallocFree)->RangeMultiplier(2)->Range(8, 512);
BENCHMARK(BM_PoolMixed)->Arg(1024)->Arg(65536);
BENCHMARK(BM_MallocMixed)->Arg(1024)->Arg(65536);
// Four threads at once: how the shared lock behind the thread caches holds up.
BENCHMARK(BM_PoolMixed)->Arg(1024)->Threads(4)->UseRealTime();
BENCHMARK(BM_MallocMixed)->Arg(1024)->Threads(4)->UseRealTime();
BENCHMARK(BM_PoolBurst)->Arg(16)->Arg(64)->Arg(256);
BENCHMARK(BM_MallocBurst)->Arg(16)->Arg(64)->Arg(256);

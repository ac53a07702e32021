// Cost of a with block over 10,000 instances: selecting them (the room list
// for all, the object's list through the gather list for an object) and
// walking them with self switched to each, with an empty body that only
// touches the instance.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "runtime/Code/WithIterator.h"
#include "runtime/Object/GameObjectSeam.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/RoomStateSeam.h"
#include "runtime/Variable/VariableAccess.h"

namespace {

constexpr int32_t kInstanceCount = 10000;

// A room of 10,000 instances: every other one of obj_child, whose parent is
// obj_parent, the rest of obj_parent itself.
class BenchRoom {
 public:
  BenchRoom() {
    parent_.index = 0;
    parent_.name = "obj_parent";
    child_.index = 1;
    child_.name = "obj_child";
    child_.parent = &parent_;
    AddGameObject(&parent_);
    AddGameObject(&child_);
    SetCurrentRoom(&room_);
    for (int32_t i = 0; i < kInstanceCount; ++i) {
      CInstance* instance = CreateInstance(0.0f, 0.0f, FIRST_ROOM_INSTANCE_ID + i, i % 2);
      room_.activeInstances.InsertByDepth(instance);
      instances_.push_back(instance);
    }
  }
  ~BenchRoom() {
    for (CInstance* instance : instances_) DestroyInstance(instance, &room_.activeInstances);
    ClearGameObjects();
    SetCurrentRoom(nullptr);
  }

 private:
  CGameObject parent_;
  CGameObject child_;
  CRoom room_;
  std::vector<CInstance*> instances_;
};

void RunWith(benchmark::State& state, int32_t target) {
  BenchRoom room;
  CInstance* self = nullptr;
  CInstance* other = nullptr;
  for (auto _ : state) {
    WithIterator iterator;
    float sum = 0.0f;
    if (WithIteratorBegin(&iterator, &self, &other, target) > 0) {
      do {
        sum += self->x;
      } while (WithIteratorNext(&iterator, &self));
    }
    WithIteratorEnd(&iterator, &self, &other);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kInstanceCount);
}

void BM_WithAll(benchmark::State& state) { RunWith(state, TARGET_ALL); }
void BM_WithObjectAndDescendants(benchmark::State& state) { RunWith(state, 0); }

BENCHMARK(BM_WithAll);
BENCHMARK(BM_WithObjectAndDescendants);

}  // namespace

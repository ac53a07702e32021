// Cost of a with block over 10,000 instances: selecting them (the room list
// for all, the object's list through the gather list for an object) and
// walking them with self switched to each, with an empty body that only
// touches the instance.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "runtime/Code/WithIterator.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/Room.h"
#include "runtime/Variable/VariableAccess.h"

namespace {

constexpr int32_t kInstanceCount = 10000;

// A room of 10,000 instances: every other one of obj_child, whose parent is
// obj_parent, the rest of obj_parent itself.
class BenchRoom {
 public:
  BenchRoom() {
    CGameObject* parent = new CGameObject(0);
    parent->SetName("obj_parent");
    SetObject(parent);
    CGameObject* child = new CGameObject(1);
    child->SetName("obj_child");
    SetObject(child);
    SetObjectParent(child, 0);
    SetCurrentRoom(&room_);
    for (int32_t i = 0; i < kInstanceCount; ++i) {
      CInstance* instance = CreateInstance(0.0f, 0.0f, FIRST_ROOM_INSTANCE_ID + i, i % 2);
      room_.activeInstances.InsertByDepth(instance);
      instances_.push_back(instance);
    }
  }
  ~BenchRoom() {
    for (CInstance* instance : instances_) DestroyInstance(instance, &room_.activeInstances);
    Object_Init();
    SetCurrentRoom(nullptr);
  }

 private:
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

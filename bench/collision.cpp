// Cost of the collision index.
//
// CollisionPhase: 2,000 moving 16 x 16 instances of an object with a
// collision event against itself, in a square room of the given side (2,048:
// about 460 colliding pairs a frame; 4,096: about 115); each iteration moves
// every instance (not timed) and runs the step's collision event pass
// (timed). The goal is well under a millisecond per frame.
//
// CollisionLine and PlaceMeeting: query rates against 10,000 instances kept
// in the index, from random places (items per second = queries per second).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "runtime/Code/CCode.h"
#include "runtime/Object/EventCode.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/CollisionQueries.h"
#include "runtime/Room/CollisionTree.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameCodeLink.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Variable/VariableNames.h"

namespace {


int collisionEvents = 0;
void CountCollision(CInstance*, CInstance*) { ++collisionEvents; }
const ScriptTableEntry kCollisionTable[] = {{"tsl_Object_obj_bench_Collision_0", CountCollision}};

class CollisionBench {
 public:
  CollisionBench(int count, float roomSize) : roomSize_(roomSize), random_(42) {
    InitVariableNameTables(0, 8, 0);
    SetCompiledScriptTable(kCollisionTable, 1);
    CollisionOptions = CollisionOptionsRecord{};
    CollisionOptions.treeInUse = true;
    CollisionOptions.secondOption = true;
    sprite_.width = sprite_.height = 16;
    sprite_.number = 1;
    sprite_.precise = false;
    sprite_.bbox_right = sprite_.bbox_bottom = 15;
    AddSprite(0, &sprite_);
    CGameObject* object = new CGameObject(0);
    object->spriteIndex = 0;
    SetObject(object);
    CEvent* event = new CEvent();
    event->code = new CCode(0, 0);
    object->AddOwnEvent(ev_collision, 0, event);
    LinkObjectParents();
    BuildObjectEventLists();
    SetCurrentRoom(&room_);
    room_.width = room_.height = int32_t(roomSize);
    std::uniform_real_distribution<float> place(0.0f, roomSize - 16.0f), speed(-2.0f, 2.0f);
    for (int i = 0; i < count; ++i) {
      CInstance* instance = room_.CreateInstance(place(random_), place(random_), 0);
      instance->SetHSpeed(speed(random_));
      instance->SetVSpeed(speed(random_));
      instances_.push_back(instance);
    }
    RebuildCollisionTree(false);
  }
  ~CollisionBench() {
    room_.Clear();
    SetCurrentRoom(nullptr);
    DeleteCollisionTree();
    Object_Init();
    FreeObjectEventLists();
    ClearSprites();
    SetCompiledScriptTable(nullptr, 0);
    CollisionOptions = CollisionOptionsRecord{};
  }

  // Every instance moves by its speeds, bouncing off the room's edges.
  void Move() {
    for (CInstance* instance : instances_) {
      instance->xPrevious = instance->x;
      instance->yPrevious = instance->y;
      float x = instance->x + instance->hSpeed, y = instance->y + instance->vSpeed;
      if (x < 0.0f || x > roomSize_ - 16.0f) instance->SetHSpeed(-instance->hSpeed), x = instance->x;
      if (y < 0.0f || y > roomSize_ - 16.0f) instance->SetVSpeed(-instance->vSpeed), y = instance->y;
      instance->SetPosition(x, y);
    }
  }

  float RandomCoordinate() { return std::uniform_real_distribution<float>(0.0f, roomSize_)(random_); }
  CInstance* Any() { return instances_[random_() % instances_.size()]; }

 private:
  float roomSize_;
  CRoom room_;
  CSprite sprite_;
  std::vector<CInstance*> instances_;
  std::mt19937 random_;
};

void CollisionPhase(benchmark::State& state) {
  CollisionBench bench(2000, float(state.range(0)));
  collisionEvents = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench.Move();
    state.ResumeTiming();
    ProcessCollisionEvents();
  }
  state.counters["events/frame"] = benchmark::Counter(double(collisionEvents) / double(state.iterations()));
}
BENCHMARK(CollisionPhase)->Arg(2048)->Arg(4096)->Unit(benchmark::kMicrosecond);

void CollisionLine(benchmark::State& state) {
  CollisionBench bench(10000, 4096.0f);
  int64_t found = 0;
  for (auto _ : state) {
    const float x = bench.RandomCoordinate(), y = bench.RandomCoordinate();
    found += CollisionLineQuery(nullptr, x, y, x + 150.0f, y + 80.0f, 0, false, false, nullptr) != nullptr;
  }
  state.SetItemsProcessed(state.iterations());
  benchmark::DoNotOptimize(found);
}
BENCHMARK(CollisionLine);

void PlaceMeetingQuery(benchmark::State& state) {
  CollisionBench bench(10000, 4096.0f);
  int64_t found = 0;
  for (auto _ : state) {
    found += PlaceMeeting(bench.Any(), bench.RandomCoordinate(), bench.RandomCoordinate(), 0);
  }
  state.SetItemsProcessed(state.iterations());
  benchmark::DoNotOptimize(found);
}
BENCHMARK(PlaceMeetingQuery);

}  // namespace

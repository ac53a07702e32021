// Cost of one physics frame: 2,000 boxes of 8 x 8 room units dropped in a
// grid onto a static floor, the box object with collision events against
// the floor and against itself (so the boxes pile up, and every contact the
// library solves raises its events). Each iteration is
// one world update at 60 frames per second with an update speed of 60 (one
// library step); the world is rebuilt (not timed) every 600 frames, so the
// figure covers the fall, the pile-up and the settled heap.
#include <benchmark/benchmark.h>

#include "runtime/Code/CCode.h"
#include "runtime/Object/EventCode.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Physics/PhysicsFixture.h"
#include "runtime/Physics/PhysicsObject.h"
#include "runtime/Physics/PhysicsWorld.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameCodeLink.h"
#include "runtime/Variable/VariableNames.h"

namespace {

constexpr int32_t kBoxObject = 0;
constexpr int32_t kFloorObject = 1;
constexpr int kBoxes = 2000;
constexpr int kFramesPerWorld = 600;

int collisionEvents = 0;
void CountCollision(CInstance*, CInstance*) { ++collisionEvents; }
const ScriptTableEntry kCollisionTable[] = {{"tsl_Object_obj_box_Collision_0", CountCollision}};

class PhysicsBench {
 public:
  PhysicsBench() {
    InitVariableNameTables(0, 8, 0);
    SetCompiledScriptTable(kCollisionTable, 1);
    for (int32_t index : {kBoxObject, kFloorObject}) SetObject(new CGameObject(index));
    for (int32_t other : {kFloorObject, kBoxObject}) {
      CEvent* event = new CEvent();
      event->code = new CCode(0, 0);
      FindObjectByIndex(kBoxObject)->AddOwnEvent(ev_collision, other, event);
    }
    FindObjectByIndex(kBoxObject)->physics.usesPhysics = true;
    LinkObjectParents();
    BuildObjectEventLists();
    SetCurrentRoom(&room_);
    room_.speed = 60;
  }
  ~PhysicsBench() {
    room_.Clear();
    SetCurrentRoom(nullptr);
    FreeObjectEventLists();
    Object_Init();
  }

  void Build() {
    room_.Clear();
    room_.physicsWorld = CPhysicsWorld_Construct(0.1f, 60);
    Bind(room_.CreateInstance(1000, 1000, kFloorObject), 1000, 10, 0.0f);
    for (int i = 0; i < kBoxes; ++i) {
      const float x = 20.0f + float(i % 100) * 19.5f, y = 980.0f - float(i / 100) * 30.0f - 10.0f;
      Bind(room_.CreateInstance(x, y, kBoxObject), 4, 4, 1.0f);
    }
  }

  void Frame() { CPhysicsWorld_Update(room_.physicsWorld, 60, false); }

 private:
  void Bind(CInstance* instance, float halfWidth, float halfHeight, float density) {
    CPhysicsFixture* fixture = CreatePhysicsFixture();
    CPhysicsFixture_SetBoxShape(fixture, halfWidth * 0.1f, halfHeight * 0.1f);
    fixture->density = density;
    CPhysicsWorld_CreateBody(room_.physicsWorld, fixture, instance, 0.0f, 0.0f);
    DeletePhysicsFixture(fixture->id);
  }

  CRoom room_;
};

void BM_PhysicsBoxesOnAFloor(benchmark::State& state) {
  PhysicsBench bench;
  int frame = 0;
  bench.Build();
  for (auto _ : state) {
    if (frame++ == kFramesPerWorld) {
      state.PauseTiming();
      bench.Build();
      frame = 1;
      state.ResumeTiming();
    }
    bench.Frame();
  }
  state.counters["events_per_frame"] =
      benchmark::Counter(double(collisionEvents) / double(state.iterations()), benchmark::Counter::kDefaults);
}
BENCHMARK(BM_PhysicsBoxesOnAFloor)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace

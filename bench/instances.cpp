// Cost of the instance life cycle and of built-in variable access:
// creating and destroying 10,000 room instances (id table, object lists,
// room list by depth, script-object table), and one read and one write of
// a built-in instance variable through the registry, as compiled code does.
#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/Base/Value.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/Room.h"
#include "runtime/Sprite/SkeletonAnimation.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "runtime/Variable/VariableNames.h"

namespace {

constexpr int kInstanceCount = 10000;

// A game with one solid, visible object drawn with a 16x16 sprite, and 32
// instance variables.
struct BenchGame {
  BenchGame() {
    InitVariableNameTables(0, 32, 0);
    sprite.width = sprite.height = 16;
    sprite.number = 1;
    sprite.precise = false;
    sprite.bbox_right = sprite.bbox_bottom = 15;
    AddSprite(0, &sprite);
    CGameObject* object = new CGameObject(0);
    object->SetName("obj_bench");
    object->spriteIndex = 0;
    object->flags = OBJECT_SOLID | OBJECT_VISIBLE;
    SetObject(object);
    SetCurrentRoom(&room);
  }
  ~BenchGame() {
    SetCurrentRoom(nullptr);
    Object_Init();
    ClearSprites();
  }
  CSprite sprite;
  CRoom room;
};

// Instances are destroyed in creation order, as a room that ends does.
void BM_CreateAndDestroy10000Instances(benchmark::State& state) {
  BenchGame game;
  std::vector<CInstance*> made(kInstanceCount);
  for (auto _ : state) {
    for (int i = 0; i < kInstanceCount; ++i) {
      CInstance* instance = CreateInstance(float(i % 640), float(i / 640), FIRST_ROOM_INSTANCE_ID + i, 0);
      instance->depth = float(i % 7);
      game.room.activeInstances.InsertByDepth(instance);
      made[i] = instance;
    }
    for (CInstance* instance : made) DestroyInstance(instance, &game.room.activeInstances);
  }
  state.SetItemsProcessed(state.iterations() * kInstanceCount);
}
BENCHMARK(BM_CreateAndDestroy10000Instances)->Unit(benchmark::kMillisecond);

struct VariableBench {
  VariableBench() : instance(new CInstance(10.0f, 20.0f, FIRST_ROOM_INSTANCE_ID, 0, true)) {
    InitBuiltinVariables();
  }
  ~VariableBench() {
    delete instance;
    FreeBuiltinVariables();
  }
  BenchGame game;
  CInstance* instance;
};

void BM_BuiltinVariableRead(benchmark::State& state) {
  VariableBench bench;
  const int32_t x = FindBuiltinVariable("x");
  ScriptValue result;
  for (auto _ : state) {
    GetVariableBySlot(bench.instance, x, ARRAY_INDEX_NONE, &result);
    benchmark::DoNotOptimize(result.real);
  }
}
BENCHMARK(BM_BuiltinVariableRead);

// Alternating values, so that every write changes the position and takes
// the full path (box marked out of date, collision tree told).
void BM_BuiltinVariableWrite(benchmark::State& state) {
  VariableBench bench;
  const int32_t x = FindBuiltinVariable("x");
  ScriptValue values[2] = {MakeRealValue(1.0), MakeRealValue(2.0)};
  int turn = 0;
  for (auto _ : state) {
    SetVariableBySlot(bench.instance, x, ARRAY_INDEX_NONE, &values[turn]);
    turn ^= 1;
  }
  benchmark::DoNotOptimize(bench.instance->x);
}
BENCHMARK(BM_BuiltinVariableWrite);

// A write that goes through speed and direction: the conversion with its
// trigonometry.
void BM_BuiltinVariableWriteDirection(benchmark::State& state) {
  VariableBench bench;
  const int32_t speed = FindBuiltinVariable("speed");
  const int32_t direction = FindBuiltinVariable("direction");
  ScriptValue four = MakeRealValue(4.0);
  SetVariableBySlot(bench.instance, speed, ARRAY_INDEX_NONE, &four);
  ScriptValue angle = MakeRealValue(0.0);
  for (auto _ : state) {
    angle.real = angle.real >= 359.0 ? 0.0 : angle.real + 1.0;
    SetVariableBySlot(bench.instance, direction, ARRAY_INDEX_NONE, &angle);
  }
  benchmark::DoNotOptimize(bench.instance->hSpeed);
}
BENCHMARK(BM_BuiltinVariableWriteDirection);

void BM_AlarmElementWrite(benchmark::State& state) {
  VariableBench bench;
  const int32_t alarm = FindBuiltinVariable("alarm");
  ScriptValue steps = MakeRealValue(30.0);
  int32_t element = 0;
  for (auto _ : state) {
    SetVariableBySlot(bench.instance, alarm, element, &steps);
    element = (element + 1) % INSTANCE_ALARM_COUNT;
  }
  benchmark::DoNotOptimize(bench.instance->alarms[0]);
}
BENCHMARK(BM_AlarmElementWrite);

}  // namespace

// Main-thread time of the collector per frame with 100,000 live structs,
// held the two ways a game holds them: as members of a struct kept in a
// global, and as elements of an array kept in a global. Each frame also
// makes 500 short-lived structs, as a game's temporaries would.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ScriptRef.h"
#include "runtime/Variable/VariableAccess.h"
#include "runtime/Variable/VariableNames.h"

namespace {

constexpr int kLiveStructs = 100000;
constexpr int kGarbagePerFrame = 500;

KVObjectBase* NewStruct() {
  ScriptValue value;
  SetValueNewObject(value);
  return value.object;
}

void Store(KVObjectBase* owner, ScriptValue* target, KVObjectBase* object) {
  GCOwnerScope scope(owner);
  CopyValue(*target, MakeObjectValue(object));
}

KVObjectBase* NewLiveStruct(int i) {
  KVObjectBase* object = NewStruct();
  object->AddReal("x", i, 7);
  object->AddReal("y", -i, 7);
  object->AddString("name", "enemy", 7);
  return object;
}

enum Holding { IN_STRUCT = 0, IN_ARRAY = 1 };

void BuildWorld(Holding holding) {
  InitVariableNameTables(0, 0, 0);
  GC_SetEnabled(true);
  GC_Reset();
  KVObjectBase* global = AllocObject(4, KIND_UNSET, false);
  GC_AdoptGlobalObject(global);
  GlobalScope = global;
  if (holding == IN_STRUCT) {
    KVObjectBase* table = NewStruct();
    Store(global, global->MemberByName("table"), table);
    for (int i = 0; i < kLiveStructs; ++i) {
      Store(table, table->MemberByName(("e" + std::to_string(i)).c_str()), NewLiveStruct(i));
    }
  } else {
    ScriptValue* list = global->MemberByName("list");
    *list = MakeUndefinedValue();
    for (int i = kLiveStructs - 1; i >= 0; --i) Store(global, GetArrayElementForWrite(*list, i), NewLiveStruct(i));
  }
}

void TearDownWorld() {
  GC_Shutdown();
  GC_Reset();
  DestroyPooledObjects();
  GC_SetEnabled(false);
}

void MakeGarbage() {
  for (int i = 0; i < kGarbagePerFrame; ++i) NewStruct()->AddReal("t", i, 7);
}

// The steady state: the schedule has run long enough to promote the live
// set, then each iteration is one frame's GC_FrameStep.
void FrameStep(benchmark::State& state) {
  const auto holding = Holding(state.range(0));
  MultithreadSetting = state.range(1) != 0;
  if (MultithreadSetting) StartGCThread();
  BuildWorld(holding);
  for (int frame = 0; frame < 300; ++frame) {
    MakeGarbage();
    GC_FrameStep();
  }
  int64_t collections[GC_GENERATION_COUNT] = {};
  for (auto _ : state) {
    state.PauseTiming();
    MakeGarbage();
    ++collections[NextGeneration];
    state.ResumeTiming();
    GC_FrameStep();
  }
  for (int g = 0; g < GC_GENERATION_COUNT; ++g) {
    state.counters["gen" + std::to_string(g)] = double(collections[g]) / double(state.iterations());
  }
  state.counters["live"] = ObjectTable::count;
  GC_WaitForBatch();
  TearDownWorld();
  StopGCThread();
}
BENCHMARK(FrameStep)
    ->ArgNames({"inArray", "thread"})
    ->Args({IN_STRUCT, 1})
    ->Args({IN_ARRAY, 1})
    ->Args({IN_STRUCT, 0})
    ->Unit(benchmark::kMicrosecond);

// One collection of a given generation over the promoted live set.
void CollectGeneration(benchmark::State& state) {
  const auto generation = int32_t(state.range(0));
  MultithreadSetting = true;
  StartGCThread();
  BuildWorld(IN_STRUCT);
  GC_Collect(3, GCFrame++, true);
  GC_Collect(3, GCFrame++, true);
  for (auto _ : state) {
    state.PauseTiming();
    MakeGarbage();
    state.ResumeTiming();
    GC_Collect(generation, GCFrame++, true);
  }
  GC_WaitForBatch();
  TearDownWorld();
  StopGCThread();
}
BENCHMARK(CollectGeneration)->ArgName("generation")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The worst frame: a collection of generation 0 while all 100,000 structs
// are still young (the first frames after they were made).
void CollectAllYoung(benchmark::State& state) {
  MultithreadSetting = false;
  BuildWorld(IN_STRUCT);
  for (auto _ : state) GC_Collect(0, GCFrame++, true);
  TearDownWorld();
}
BENCHMARK(CollectAllYoung)->Unit(benchmark::kMicrosecond);

}  // namespace

// What the game-code vocabulary costs, on a small game of its own
// (bench/game/, its tables generated like the game's):
//
// - One Step event over 10,000 instances (arithmetic on instance variables,
//   a built-in call through the link table, a comparison), written in the
//   vocabulary (bench/game/objects/ob_walker/Step_0.cpp) and spelled out in
//   direct runtime calls (below). The two should be within 5%.
// - The anchor programs as game scripts (bench/game/scripts/): fib(30) by a
//   script calling itself, fill and sum a 2,000,000-element array, 200,000
//   string-keyed ds_map sets and gets, 5,000,000 steps of cos/sin steering.
//   Beside each, the same program in Lua 5.4 and LuaJIT
//   (bench/game/lua/anchors.lua), timed inside the interpreter without its
//   start-up, when `lua5.4` and `luajit` are installed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/GameFunctions.h"
#include "game/GameLink.h"
#include "game/GameVariables.h"
#include "runtime/Base/Value.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Base/ValueOperators.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Code/CallBuiltin.h"
#include "runtime/Code/CompiledCodeHelpers.h"
#include "runtime/Main/FunctionFamilies.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameDataState.h"
#include "runtime/Variable/BuiltinVariables.h"

namespace {

constexpr int32_t kInstanceCount = 10000;

// The runtime as the loader leaves it for this game: built-ins registered,
// the links filled, instances sized for the game's variables.
void PrepareRuntime() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  InitBuiltinVariables();
  InitTSLFunctions();
  static GameCodeLink link;
  FillGameCodeLink(&link);
  SetUpCompiledVariables(&link);
  FillLinkTables(&link);
}

// 10,000 walkers in a room, each with its speed, acceleration and distance.
class WalkerRoom {
 public:
  WalkerRoom() {
    PrepareRuntime();
    CGameObject* object = new CGameObject(0);
    object->SetName("ob_walker");
    SetObject(object);
    SetCurrentRoom(&room_);
    for (int32_t i = 0; i < kInstanceCount; ++i) {
      CInstance* instance = CreateInstance(0.0f, 0.0f, FIRST_ROOM_INSTANCE_ID + i, 0);
      room_.activeInstances.InsertByDepth(instance);
      *instance->SlotAt(SLOT_speed) = MakeRealValue(0.0);
      *instance->SlotAt(SLOT_accel) = MakeRealValue(0.001 * (i % 7 + 1));
      *instance->SlotAt(SLOT_dist) = MakeRealValue(0.0);
      instances_.push_back(instance);
    }
  }
  ~WalkerRoom() {
    for (CInstance* instance : instances_) DestroyInstance(instance, &room_.activeInstances);
    Object_Init();
    SetCurrentRoom(nullptr);
  }
  const std::vector<CInstance*>& Instances() const { return instances_; }

 private:
  CRoom room_;
  std::vector<CInstance*> instances_;
};

// The Step event spelled out in direct runtime calls, as game code was
// written before the vocabulary, each statement reaching the variables it
// names (a variable may change between statements: a built-in can write it):
//   speed += accel;
//   dist = point_distance(0, 0, speed, accel);
//   if (dist > 100) speed = 0;
void DirectStep(CInstance* self, CInstance* other) {
  StackTraceScope trace(StackTraceHead, "tsl_Object_ob_walker_Step_0", 1);
  AddAssignValue(*self->SlotAt(SLOT_speed), *self->SlotAt(SLOT_accel));
  trace.SetLine(2);
  ScriptValue zero = MakeRealValue(0.0);
  ScriptValue* arguments[] = {&zero, &zero, self->SlotAt(SLOT_speed), self->SlotAt(SLOT_accel)};
  CallBuiltin(self, other, *self->SlotAt(SLOT_dist), 4, GameFunctionLinks[FN_point_distance].index, arguments);
  trace.SetLine(3);
  if (CompareValues(*self->SlotAt(SLOT_dist), MakeRealValue(100.0), ComparisonEpsilon, true) > 0) {
    CopyValue(*self->SlotAt(SLOT_speed), zero);
  }
}

void RunStep(benchmark::State& state, void (*step)(CInstance*, CInstance*)) {
  // Both forms walk the very same instances: how the instances' variables
  // lie in memory moves the figures more than the forms do.
  static WalkerRoom room;
  for (auto _ : state) {
    for (CInstance* instance : room.Instances()) step(instance, instance);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kInstanceCount);
}

void BM_StepVocabulary(benchmark::State& state) { RunStep(state, tsl_Object_ob_walker_Step_0); }
void BM_StepDirect(benchmark::State& state) { RunStep(state, DirectStep); }
BENCHMARK(BM_StepVocabulary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepDirect)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------
// Anchor programs

struct Anchor {
  const char* name;
  ScriptFunction script;
  double n;
};
const Anchor kAnchors[] = {
    {"fib", tsl_Script_fib, 30},
    {"fill_and_sum", tsl_Script_fill_and_sum, 2000000},
    {"map_set_get", tsl_Script_map_set_get, 200000},
    {"steering", tsl_Script_steering, 5000000},
};

void BM_Anchor(benchmark::State& state, const Anchor& anchor) {
  PrepareRuntime();
  for (auto _ : state) {
    ScriptValue n = MakeRealValue(anchor.n);
    ScriptValue* arguments[] = {&n};
    ScriptValue result = MakeUndefinedValue();
    anchor.script(nullptr, nullptr, result, 1, arguments);
    benchmark::DoNotOptimize(result.real);
    FreeValue(result);
  }
}

// The same program in a Lua interpreter: its own timing of the program, read
// from its output.
void BM_Lua(benchmark::State& state, const char* interpreter, const Anchor& anchor) {
  const std::string command = std::string(interpreter) + " " + LUA_ANCHORS + " " + anchor.name + " " +
                              std::to_string(int64_t(anchor.n)) + " 2>/dev/null";
  for (auto _ : state) {
    double seconds = -1.0;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1.0;
      pclose(pipe);
    }
    if (seconds < 0.0) {
      state.SkipWithError((std::string(interpreter) + " is not installed").c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
}

[[maybe_unused]] const bool kRegistered = [] {
  for (const Anchor& anchor : kAnchors) {
    const std::string name = anchor.name;
    benchmark::RegisterBenchmark(("BM_Anchor/" + name + "/game").c_str(), BM_Anchor, anchor)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Anchor/" + name + "/lua5.4").c_str(), BM_Lua, "lua5.4", anchor)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Anchor/" + name + "/luajit").c_str(), BM_Lua, "luajit", anchor)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

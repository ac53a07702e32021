// Cost of event dispatch: a Step pass over 10,000 instances whose object
// has an empty compiled Step event, walked the way the step pass walks it
// (the per-event object list, then each object's own instances), each
// instance reached through the gate and PerformEvent. Reported per instance
// (items per second); the target is tens of nanoseconds.
//
// A second case dispatches to a handler inherited from a grandparent, which
// costs the same lookup: inherited handlers are copied into the child's map.
#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/Code/CCode.h"
#include "runtime/Object/EventCode.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameCodeLink.h"
#include "runtime/Variable/VariableNames.h"

namespace {

constexpr int kInstanceCount = 10000;

void EmptyStep(CInstance*, CInstance*) {}
const ScriptTableEntry kStepTable[] = {{"tsl_Object_obj_bench_Step_0", EmptyStep}};

// Object 0 has the Step event; object 1 is its child and object 2 its
// grandchild. The instances are of `instanceObject`.
class DispatchBench {
 public:
  explicit DispatchBench(int32_t instanceObject) {
    InitVariableNameTables(0, 8, 0);
    SetCompiledScriptTable(kStepTable, 1);
    for (int32_t index = 0; index < 3; ++index) {
      CGameObject* object = new CGameObject(index);
      object->parentIndex = index - 1;
      SetObject(object);
    }
    CEvent* step = new CEvent();
    step->code = new CCode(0, 0);
    FindObjectByIndex(0)->AddOwnEvent(ev_step, ev_step_normal, step);
    LinkObjectParents();
    BuildObjectEventLists();
    SetCurrentRoom(&room_);
    for (int i = 0; i < kInstanceCount; ++i) {
      CInstance* instance = CreateInstance(0.0f, 0.0f, FIRST_ROOM_INSTANCE_ID + i, instanceObject);
      room_.activeInstances.InsertByDepth(instance);
    }
  }
  ~DispatchBench() {
    room_.Clear();
    SetCurrentRoom(nullptr);
    Object_Init();
    SetCompiledScriptTable(nullptr, 0);
  }

  // One Step pass; answers the number of events performed.
  int StepPass() {
    int performed = 0;
    const ObjectEventList& list = GetObjectEventList(ev_step, ev_step_normal);
    for (int32_t i = 0; i < list.count; ++i) {
      const CGameObject* object = FindObjectByIndex(list.objects[i]);
      for (ObjectInstanceList::Node* node = object->ownInstances.first; node != nullptr; node = node->next) {
        if (node->instance->IsLive()) performed += PerformInstanceEvent(node->instance, node->instance, ev_step, 0);
      }
    }
    return performed;
  }

 private:
  CRoom room_;
};

void RunStepPasses(benchmark::State& state, int32_t instanceObject) {
  DispatchBench bench(instanceObject);
  if (bench.StepPass() != kInstanceCount) state.SkipWithError("not every instance got its Step event");
  for (auto _ : state) benchmark::DoNotOptimize(bench.StepPass());
  state.SetItemsProcessed(state.iterations() * kInstanceCount);
}

void BM_StepPassOwnHandler(benchmark::State& state) { RunStepPasses(state, 0); }
BENCHMARK(BM_StepPassOwnHandler)->Unit(benchmark::kMicrosecond);

void BM_StepPassInheritedHandler(benchmark::State& state) { RunStepPasses(state, 2); }
BENCHMARK(BM_StepPassInheritedHandler)->Unit(benchmark::kMicrosecond);

}  // namespace

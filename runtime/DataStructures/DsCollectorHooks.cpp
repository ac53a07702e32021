// The data structures as roots of the collector: every live structure hands
// its values to the collector, which keeps the objects among them alive. The
// collector takes DsMutex around the hooks and walks the kinds in the order
// maps, lists, stacks, queues, grids, priority queues.
#include <atomic>

#include "runtime/DataStructures/DsRegistry.h"
#include "runtime/ScriptObjects/GC.h"

namespace {

struct MarkTarget {
  uint32_t* bitmap;
  int32_t bitCount;
};

void PushValueRoot(ScriptValue& value, void* generation) {
  GC_PushValueRoot(value, static_cast<GCGeneration*>(generation));
}

void MarkValue(ScriptValue& value, void* target) {
  const MarkTarget& mark = *static_cast<MarkTarget*>(target);
  GC_MarkValue(value, mark.bitmap, mark.bitCount);
}

template <DsKind Kind>
void PushRootsOfKind(GCGeneration* generation) {
  DsTableOfKind(Kind)->ForEach(
      [generation](int32_t, DsStructure* structure) { structure->CollectObjects(generation); });
}

template <DsKind Kind>
void MarkKind(uint32_t* bitmap, int32_t bitCount) {
  DsTableOfKind(Kind)->ForEach(
      [bitmap, bitCount](int32_t, DsStructure* structure) { structure->MarkObjects(bitmap, bitCount); });
}

template <DsKind Kind>
void RegisterKind() {
  GC_RegisterDsCollectorHooks(Kind, DsCollectorHooks{PushRootsOfKind<Kind>, MarkKind<Kind>});
}

}  // namespace

void DsStructure::CollectObjects(GCGeneration* generation) { VisitValues(PushValueRoot, generation); }

void DsStructure::MarkObjects(uint32_t* bitmap, int32_t bitCount) {
  MarkTarget target{bitmap, bitCount};
  VisitValues(MarkValue, &target);
}

void RegisterDsCollectorHooks() {
  static std::atomic<bool> registered{false};
  if (registered.exchange(true)) return;
  GC_RegisterDsLock(DsMutex_Lock, DsMutex_Unlock);
  RegisterKind<DS_KIND_MAP>();
  RegisterKind<DS_KIND_LIST>();
  RegisterKind<DS_KIND_STACK>();
  RegisterKind<DS_KIND_QUEUE>();
  RegisterKind<DS_KIND_GRID>();
  RegisterKind<DS_KIND_PRIORITY>();
}

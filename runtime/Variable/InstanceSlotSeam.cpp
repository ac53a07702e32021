#include "runtime/Variable/InstanceSlotSeam.h"

namespace {

int32_t NoSlotCount(CInstance*) { return 0; }
ScriptValue* NoSlotArray(CInstance*, int32_t* capacity) {
  if (capacity != nullptr) *capacity = 0;
  return nullptr;
}
ScriptValue* NoSlot(CInstance*, int32_t) { return nullptr; }

const InstanceSlotStorage kNoSlots = {NoSlotCount, NoSlotArray, NoSlot, NoSlot};
const InstanceSlotStorage* storage = &kNoSlots;

}  // namespace

int32_t InstanceSlotCount(CInstance* instance) { return storage->slotCount(instance); }
ScriptValue* InstanceSlotArray(CInstance* instance, int32_t* capacity) {
  return storage->slotArray(instance, capacity);
}
ScriptValue* InstanceFindSlot(CInstance* instance, int32_t slot) {
  return storage->findSlot(instance, slot);
}
ScriptValue* InstanceFindOrAddSlot(CInstance* instance, int32_t slot) {
  return storage->findOrAddSlot(instance, slot);
}

void SetInstanceSlotStorageForTesting(const InstanceSlotStorage* replacement) {
  storage = replacement != nullptr ? replacement : &kNoSlots;
}

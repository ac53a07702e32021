// The member storage of an instance, as variable access by id reaches it.
//
// Stand-in until script objects and instances arrive: an instance keeps its
// variables in a slot array (member id n is element n) or, without one, in a
// map from member id to value. Until the instances exist no instance has any
// slot; tests put a storage of their own behind the same four operations.
#pragma once

#include <cstdint>

class CInstance;
struct ScriptValue;

struct InstanceSlotStorage {
  // Number of member ids the instance is sized for; 0: it has no slots.
  int32_t (*slotCount)(CInstance* instance);
  // The slot array and the number of values it holds, or null when the
  // members live in the map.
  ScriptValue* (*slotArray)(CInstance* instance, int32_t* capacity);
  // The member's value in the map, or null; never creates one.
  ScriptValue* (*findSlot)(CInstance* instance, int32_t slot);
  // The member's value in the map, created (with the instance's default kind)
  // when absent.
  ScriptValue* (*findOrAddSlot)(CInstance* instance, int32_t slot);
};

int32_t InstanceSlotCount(CInstance* instance);
ScriptValue* InstanceSlotArray(CInstance* instance, int32_t* capacity);
ScriptValue* InstanceFindSlot(CInstance* instance, int32_t slot);
ScriptValue* InstanceFindOrAddSlot(CInstance* instance, int32_t slot);

// Puts `storage` behind the four operations; null restores the stand-in.
void SetInstanceSlotStorageForTesting(const InstanceSlotStorage* storage);

// The collector and script-object entry points that values call. Script
// objects and the collector arrive later; until then these answer as a
// runtime without objects would.
#pragma once

#include <cstdint>

class KVObjectBase;
struct ScriptValue;

// Records that `owner` now refers to `object` (generational write barrier).
void WriteBarrier(KVObjectBase* owner, KVObjectBase* object);
// The object whose members are being written, where the writer does not know
// it (compiled code, value copies); null when none.
KVObjectBase* CurrentGCOwner();

// True for a method value (shown by typeof as "method").
bool IsMethodValue(const KVObjectBase* object);
// The text conversion's cycle guard: when the object's visit mark is below
// `startMark`, sets it to `mark` and answers true; answers false when the
// object was already printed by the current conversion.
bool MarkObjectVisited(KVObjectBase* object, uint32_t startMark, uint32_t mark);
// Calls the object's callable "toString" member with the object as self and
// stores the result; answers false (result untouched) when it has none.
bool CallObjectToString(KVObjectBase* object, ScriptValue& result);

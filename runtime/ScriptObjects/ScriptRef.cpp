#include "runtime/ScriptObjects/ScriptRef.h"

#include "runtime/ScriptObjects/GC.h"
#include "runtime/Variable/VariableNames.h"

CScriptRef::CScriptRef(int32_t slotCount, uint32_t defaultKind) : KVObjectBase(slotCount, defaultKind) {
  objectKind = OBJECT_KIND_METHOD;
  InitValueUnset(scope);
  InitValueUnset(boundSelf);
  RegisterScriptObject(this);
}

CScriptRef::~CScriptRef() {
  // Normally DisposeObject has unregistered it already; a method value
  // deleted any other way must not stay in the table or a remembered set.
  if (tableIndex >= 0) UnregisterScriptObject(this);
}

int32_t ScriptObjectSlotCount() {
  const int32_t count = InstanceVariableCount();
  return count > 0 ? count : 1;
}

void SetValueNewObject(ScriptValue& value) {
  value.kind = KIND_OBJECT;
  value.object = AllocObject(ScriptObjectSlotCount(), KIND_UNSET, false);
}

void SetValueNewScriptRef(ScriptValue& value) {
  value.kind = KIND_OBJECT;
  value.object = new CScriptRef(ScriptObjectSlotCount(), KIND_UNSET);
}

KVObjectBase* CreateLocalsObject(int32_t slotCount) {
  KVObjectBase* locals = AllocObject(slotCount, KIND_UNSET, false);
  locals->className = "Locals";
  locals->scopeLink = nullptr;
  return locals;
}

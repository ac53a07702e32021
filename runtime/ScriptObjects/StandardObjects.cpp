#include "runtime/ScriptObjects/StandardObjects.h"

#include <cstring>
#include <deque>

#include "runtime/ScriptObjects/Exceptions.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/RegExpObject.h"
#include "runtime/ScriptObjects/ScriptRef.h"
#include "runtime/Variable/VariableAccess.h"
#include "runtime/Variable/VariableNames.h"

namespace {

// Roots of the standard objects; a deque keeps the addresses the collector
// was given while it grows.
std::deque<ScriptValue>& StandardRoots() {
  static std::deque<ScriptValue> roots;
  return roots;
}

bool runtimeReady = false;

// Hidden slots are member ids 0 and 1. When the runtime is set up before any
// member name exists, two names that no script can write take those ids, so
// that no visible member shares them.
void ReserveHiddenSlotNames() {
  if (FindMemberSlot("[[Hidden0]]") >= 0 || InstanceNameCount() > 0) return;
  FindSlotOfMember(nullptr, "[[Hidden0]]");
  FindSlotOfMember(nullptr, "[[Hidden1]]");
}

}  // namespace

void KeepStandardObject(KVObjectBase* object) {
  StandardRoots().push_back(MakeObjectValue(object));
  GC_AddValueRoot(&StandardRoots().back());
}

void InitScriptRuntime() {
  if (runtimeReady) return;
  ReserveHiddenSlotNames();
  InitFunctionPrototype();
  InitGlobalFunctions();
  InitObjectConstructor();
  InitArrayPrototype();
  InitStringObject();
  InitMathObject();
  InitBooleanPrototype();
  InitErrorTypes();
  InitNumberObject();
  InitDatePrototype();
  InitRegExpObject();
  InitJsonObject();
  runtimeReady = true;
}

void ShutdownScriptRuntime() {
  for (ScriptValue& root : StandardRoots()) GC_RemoveValueRoot(&root);
  StandardRoots().clear();
  ResetExceptionState();
  for (KVObjectBase** prototype :
       {&ObjectPrototype, &FunctionPrototype, &ArrayPrototype, &BooleanPrototype, &NumberPrototype, &StringPrototype,
        &ErrorPrototype, &EvalErrorPrototype, &RangeErrorPrototype, &ReferenceErrorPrototype, &SyntaxErrorPrototype,
        &TypeErrorPrototype, &URIErrorPrototype}) {
    *prototype = nullptr;
  }
  runtimeReady = false;
}

bool ScriptRuntimeReady() { return runtimeReady; }

// ---------------------------------------------------------------------------
// Helpers

KVObjectBase* NewObjectOfClass(ScriptValue& out, const char* className, KVObjectBase* prototype) {
  SetValueNewObject(out);
  out.flags = 0;
  InitPlainObject(out);
  KVObjectBase* object = out.object;
  object->className = className;
  object->prototype = prototype;
  WriteBarrier(object, prototype);
  return object;
}

KVObjectBase* NewStandardObject(const char* className, KVObjectBase* prototype) {
  ScriptValue value;
  KVObjectBase* object = NewObjectOfClass(value, className, prototype);
  KeepStandardObject(object);
  return object;
}

CScriptRef* AddNativeMethod(KVObjectBase* owner, const char* name, BuiltinFunction function, int32_t length,
                            uint32_t attributes) {
  ScriptValue method;
  NewNativeFunction(method, function, length);
  owner->AddValue(name, method, attributes);
  return static_cast<CScriptRef*>(method.object);
}

void SetHiddenSlot(KVObjectBase* object, int32_t slot, const ScriptValue& value, uint32_t flags) {
  GCOwnerScope owner(object);
  ScriptValue* hidden = object->GetSlot(slot);
  CopyValue(*hidden, value);
  hidden->flags = flags;
}

CScriptRef* NewConstructor(const char* name, BuiltinFunction call, ConstructHook construct, int32_t length,
                           KVObjectBase* prototype) {
  ScriptValue value;
  NewNativeFunction(value, call, length);
  auto* constructor = static_cast<CScriptRef*>(value.object);
  constructor->construct = construct;
  KeepStandardObject(constructor);
  if (prototype != nullptr) {
    prototype->AddValue("constructor", value, 0);
    SetHiddenSlot(constructor, 0, MakeObjectValue(prototype), PROP_CONFIGURABLE | PROP_WRITABLE);
  }
  AddGlobalMember(name, value);
  return constructor;
}

void AddGlobalMember(const char* name, const ScriptValue& value) {
  if (GlobalScope != nullptr) GlobalScope->AddValue(name, value, 0);
}

void SetConstructorBackReference(KVObjectBase* object, uint32_t slotFlags) {
  KVObjectBase* holder = AllocObject(ScriptObjectSlotCount(), KIND_UNSET, false);
  holder->prototype = ObjectPrototype;
  WriteBarrier(holder, ObjectPrototype);
  holder->AddObject("constructor", object, PROP_CONFIGURABLE | PROP_WRITABLE);
  SetHiddenSlot(object, 0, MakeObjectValue(holder), slotFlags);
}

bool SelfHasClass(CInstance* self, const char* className) {
  KVObjectBase* object = SelfObject(self);
  return object != nullptr && object->className != nullptr && std::strcmp(object->className, className) == 0;
}

const ScriptValue* PrimitiveValueOf(CInstance* self, const char* className) {
  if (!SelfHasClass(self, className)) return nullptr;
  return SelfObject(self)->FindMemberByName("[[PrimitiveValue]]");
}

ScriptValue ArgumentOrUndefined(int32_t argc, ScriptValue* args, int32_t i) {
  return (i < argc && args != nullptr) ? args[i] : MakeUndefinedValue();
}

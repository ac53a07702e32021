#include "runtime/ScriptObjects/ObjectRuntime.h"

#include <cmath>
#include <cstring>

#include "runtime/ScriptObjects/ArrayObject.h"
#include "runtime/ScriptObjects/ErrorObjects.h"
#include "runtime/ScriptObjects/FunctionCalls.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/VariableNames.h"

KVObjectBase* ObjectPrototype = nullptr;
KVObjectBase* FunctionPrototype = nullptr;

namespace {

// Hidden members of an accessor pair.
constexpr int32_t kGetterSlot = 0;
constexpr int32_t kSetterSlot = 1;

GetOwnPropertyHook ResolveGetOwnProperty(KVObjectBase* object) {
  for (KVObjectBase* o = object; o != nullptr; o = o->prototype) {
    if (o->getOwnProperty != nullptr) return o->getOwnProperty;
  }
  return nullptr;
}

DefineOwnPropertyHook ResolveDefineOwnProperty(KVObjectBase* object) {
  for (KVObjectBase* o = object; o != nullptr; o = o->prototype) {
    if (o->defineOwnProperty != nullptr) return o->defineOwnProperty;
  }
  return nullptr;
}

bool IsAbsent(const ScriptValue& value) {
  return value.Kind() == KIND_UNSET || value.Kind() == KIND_UNDEFINED;
}

// The getter or setter half of a pair value; null when the half is absent.
CScriptRef* AccessorHalf(const ScriptValue& accessor, int32_t slot) {
  if (!IsAccessorPairValue(accessor)) return nullptr;
  ScriptValue* half = accessor.object->FindSlot(slot);
  if (half == nullptr || IsAbsent(*half)) return nullptr;
  KVObjectBase* function = half->object;
  if (function == nullptr || function->objectKind != OBJECT_KIND_METHOD) return nullptr;
  return static_cast<CScriptRef*>(function);
}

// Stores a function object as one half of a pair.
void SetAccessorHalf(KVObjectBase* pair, int32_t slot, const ScriptValue& function) {
  ScriptValue* half = pair->GetSlot(slot);
  half->object = function.object;
  half->flags = 0;
  half->kind = KIND_ACCESSOR;
  WriteBarrier(pair, function.object);
}

KVObjectBase* NewAccessorPairObject() {
  KVObjectBase* pair = AllocObject(2, KIND_UNSET, false);
  pair->objectKind = OBJECT_KIND_ACCESSOR_PAIR;
  return pair;
}

// The member's storage for a store: slot array entry or SlotMap entry.
ScriptValue* MemberForStore(KVObjectBase* object, int32_t id) { return object->SlotAt(id); }

// Replaces a member's value by a copy of the descriptor with `flags`.
void StoreDescriptor(KVObjectBase* object, ScriptValue* member, const ScriptValue& descriptor, uint32_t flags) {
  GCOwnerScope owner(object);
  FreeValue(*member);
  CopyConstructValue(member, descriptor);
  member->flags = flags;
}

}  // namespace

// ---------------------------------------------------------------------------
// Reading

void DefaultGetOwnProperty(KVObjectBase* object, ScriptValue& out, const char* name) {
  InitValueUnset(out);
  if (object == nullptr || object->slotMap == nullptr) return;
  const int32_t id = FindSlotOfMemberNoAdd(object, name);
  if (id < 0) return;
  if (const ScriptValue* member = object->slotMap->Find(id)) out = *member;
}

void GetOwnProperty(KVObjectBase* object, ScriptValue& out, const char* name) {
  InitValueUnset(out);
  if (object == nullptr) return;
  GetOwnPropertyHook hook = ResolveGetOwnProperty(object);
  if (hook != nullptr) hook(object, out, name);
  else DefaultGetOwnProperty(object, out, name);
}

void GetProperty(KVObjectBase* object, ScriptValue& out, const char* name) {
  InitValueUnset(out);
  // The chain is walked with a bound so that a prototype cycle cannot hang.
  int32_t steps = 0;
  for (KVObjectBase* o = object; o != nullptr && steps < 100000; o = o->prototype, ++steps) {
    GetOwnProperty(o, out, name);
    if (out.Kind() != KIND_UNSET) return;
  }
}

void GetPropertyValue(KVObjectBase* object, ScriptValue& out, const char* name) {
  GetProperty(object, out, name);
  if (!IsAccessorPairValue(out)) return;
  const ScriptValue accessor = out;
  if (AccessorHalf(accessor, kGetterSlot) == nullptr) {
    out = MakeUndefinedValue();
    return;
  }
  out = MakeUndefinedValue();
  CallAccessorGetter(object, out, accessor);
}

void GetPropertyValueCopy(KVObjectBase* object, ScriptValue& out, const char* name) {
  ScriptValue found;
  GetProperty(object, found, name);
  if (IsAccessorPairValue(found)) {
    out = MakeUndefinedValue();
    if (AccessorHalf(found, kGetterSlot) != nullptr) CallAccessorGetter(object, out, found);
    return;
  }
  CopyConstructValue(&out, found);
}

// ---------------------------------------------------------------------------
// Accessor pairs

bool IsAccessorPairValue(const ScriptValue& value) {
  return value.Kind() == KIND_OBJECT && value.object != nullptr &&
         value.object->objectKind == OBJECT_KIND_ACCESSOR_PAIR;
}

void CallAccessorGetter(KVObjectBase* object, ScriptValue& out, const ScriptValue& accessor) {
  if (!IsAccessorPairValue(accessor)) return;
  CScriptRef* getter = AccessorHalf(accessor, kGetterSlot);
  if (getter == nullptr) {
    FreeValue(out);
    out = MakeUndefinedValue();
    return;
  }
  CallScriptRef(object, out, getter, 0, nullptr);
}

void CallAccessorSetter(KVObjectBase* object, const ScriptValue& value, const ScriptValue& accessor) {
  CScriptRef* setter = AccessorHalf(accessor, kSetterSlot);
  if (setter == nullptr) return;
  // The argument is lent to the call, as the interpreter lends its stack.
  ScriptValue argument = value;
  ScriptValue scratch = MakeUndefinedValue();
  CallScriptRef(object, scratch, setter, 1, &argument);
  FreeValue(scratch);
}

KVObjectBase* NewAccessorPairFromCpp(CppBuiltinRoutine getter, CppBuiltinRoutine setter, int32_t context) {
  KVObjectBase* pair = NewAccessorPairObject();
  if (getter != nullptr) {
    ScriptValue function;
    NewCppBuiltinFunction(function, getter, 0, context);
    SetAccessorHalf(pair, kGetterSlot, function);
  }
  if (setter != nullptr) {
    ScriptValue function;
    NewCppBuiltinFunction(function, setter, 1, context);
    SetAccessorHalf(pair, kSetterSlot, function);
  }
  return pair;
}

KVObjectBase* NewAccessorPair(BuiltinFunction getter, BuiltinFunction setter) {
  KVObjectBase* pair = NewAccessorPairObject();
  ScriptValue function;
  NewNativeFunction(function, getter, 0);
  SetAccessorHalf(pair, kGetterSlot, function);
  NewNativeFunction(function, setter, 0);
  SetAccessorHalf(pair, kSetterSlot, function);
  return pair;
}

// ---------------------------------------------------------------------------
// Descriptors, definition and assignment

bool IsDataDescriptor(const ScriptValue& descriptor) {
  return descriptor.Kind() != KIND_UNSET && !IsAccessorPairValue(descriptor);
}

bool IsGenericDescriptor(const ScriptValue& descriptor) { return descriptor.Kind() == KIND_UNSET; }

int DefaultDefineOwnProperty(KVObjectBase* object, const char* name, const ScriptValue& descriptor, bool throwFlag) {
  GCOwnerScope owner(object);
  const int reject = throwFlag ? 2 : 0;
  ScriptValue current;
  GetOwnProperty(object, current, name);

  if (IsAbsent(current)) {
    if (!object->AcceptsMembers()) return reject;
    const int32_t id = FindSlotOfMember(object, name);
    if (id < 0) return 1;
    StoreDescriptor(object, MemberForStore(object, id), descriptor, descriptor.flags);
    return 1;
  }
  if (descriptor.Kind() == KIND_UNSET) return 1;
  if (SameValue(current, descriptor) && current.flags == descriptor.flags) return 1;

  const bool currentConfigurable = (current.flags & PROP_CONFIGURABLE) != 0;
  if (!currentConfigurable) {
    if (descriptor.flags & PROP_CONFIGURABLE) return reject;
    if ((descriptor.flags & PROP_ENUMERABLE) && (descriptor.flags & PROP_ENUMERABLE) != (current.flags & PROP_ENUMERABLE)) {
      return reject;
    }
  }
  uint32_t newFlags = descriptor.flags;
  const bool descriptorIsData = IsDataDescriptor(descriptor);
  const bool currentIsData = IsDataDescriptor(current);
  if (descriptorIsData != currentIsData) {
    if (!currentConfigurable) return reject;
    newFlags = descriptor.flags & (current.flags | ~uint32_t(PROP_ENUMERABLE | PROP_CONFIGURABLE));
  } else if (descriptorIsData) {
    if (!currentConfigurable && !(current.flags & PROP_WRITABLE)) {
      if (descriptor.flags & PROP_WRITABLE) return reject;
      if (!SameValue(current, descriptor)) return reject;
    }
  } else {
    ReportScriptError("these are both accessors i guess??");
  }

  const int32_t id = FindSlotOfMemberNoAdd(object, name);
  if (id < 0) {
    object->AddValue(name, descriptor, newFlags);
  } else {
    StoreDescriptor(object, MemberForStore(object, id), descriptor, newFlags);
  }
  return 1;
}

int DefineOwnProperty(KVObjectBase* object, const char* name, const ScriptValue& descriptor, bool throwFlag) {
  if (object == nullptr) return 0;
  DefineOwnPropertyHook hook = ResolveDefineOwnProperty(object);
  if (hook != nullptr) return hook(object, name, descriptor, throwFlag);
  return DefaultDefineOwnProperty(object, name, descriptor, throwFlag);
}

namespace {

bool HasElementStoreClass(const KVObjectBase* object) {
  return object->className != nullptr &&
         (std::strcmp(object->className, "Array") == 0 || std::strcmp(object->className, "Arguments") == 0);
}

}  // namespace

void DefaultDeleteProperty(KVObjectBase* object, ScriptValue& out, const char* name, bool throwFlag) {
  int64_t index = 0;
  if (HasElementStoreClass(object) && IsElementName(name, &index)) {
    // An element inside the store becomes undefined; the length stays.
    KVObjectBase* store = ElementStoreOf(object);
    const bool inside = store != nullptr && index < store->slotCount;
    if (inside) {
      ScriptValue* element = store->SlotAt(int32_t(index));
      FreeValue(*element);
      *element = MakeUndefinedValue();
    }
    out = MakeBoolValue(inside);
    return;
  }
  const int32_t id = FindSlotOfMemberNoAdd(object, name);
  ScriptValue* member = (id >= 0 && object->slotMap != nullptr) ? object->slotMap->Find(id) : nullptr;
  if (member == nullptr || member->Kind() == KIND_UNSET) {
    out = MakeBoolValue(true);
    return;
  }
  if (!(member->flags & PROP_CONFIGURABLE)) {
    if (throwFlag) JS_ThrowTypeError("Trying to delete a non-configurable variable in a strict mode script.");
    out = MakeBoolValue(false);
    return;
  }
  FreeValue(*member);
  InitValueUnset(*member);
  out = MakeBoolValue(true);
}

bool CanPut(KVObjectBase* object, const char* name) {
  ScriptValue own;
  GetOwnProperty(object, own, name);
  if (IsAccessorPairValue(own)) return AccessorHalf(own, kSetterSlot) != nullptr;
  if (!IsAbsent(own)) return (own.flags & PROP_WRITABLE) != 0;
  if (object->prototype != nullptr) {
    ScriptValue inherited;
    GetProperty(object, inherited, name);
    if (!IsAbsent(inherited) && !IsAccessorPairValue(inherited)) return (inherited.flags & PROP_WRITABLE) != 0;
  }
  return object->AcceptsMembers();
}

int PutProperty(KVObjectBase* object, const ScriptValue& value, const char* name, bool throwFlag) {
  if (!CanPut(object, name)) {
    if (throwFlag) return JS_ThrowTypeError("NoMessage");
    return 0;
  }
  ScriptValue own;
  GetOwnProperty(object, own, name);
  ScriptValue descriptor = value;
  if (own.Kind() == KIND_UNSET || IsAccessorPairValue(own)) {
    ScriptValue inherited;
    GetProperty(object, inherited, name);
    if (IsAccessorPairValue(inherited)) {
      CallAccessorSetter(object, value, inherited);
      return 1;
    }
    descriptor.flags = PROP_ALL;
  } else {
    descriptor.flags = own.flags;
  }
  if (object->className != nullptr && std::strcmp(object->className, "Array") == 0) {
    return ArrayPutByName(object, descriptor, name) ? 1 : 0;
  }
  if (object->className != nullptr && std::strcmp(object->className, "Arguments") == 0) {
    ArgumentsPutElement(object, descriptor, name);
    return 1;
  }
  return DefineOwnProperty(object, name, descriptor, throwFlag);
}

int ToPropertyDescriptor(ScriptValue& out, const ScriptValue& value) {
  if (value.Kind() != KIND_OBJECT || value.object == nullptr) return STATUS_FAILED;
  KVObjectBase* attributes = value.object;
  out = MakeUndefinedValue();
  bool hasData = false;
  ScriptValue found;
  GetProperty(attributes, found, "value");
  if (found.Kind() != KIND_UNSET) {
    CopyConstructValue(&out, found);
    out.flags = 0;
    hasData = true;
  }
  const struct {
    const char* name;
    uint32_t bit;
  } bits[] = {{"enumerable", PROP_ENUMERABLE}, {"configurable", PROP_CONFIGURABLE}, {"writable", PROP_WRITABLE}};
  for (const auto& entry : bits) {
    GetProperty(attributes, found, entry.name);
    if (found.Kind() == KIND_UNSET) continue;
    if (JS_ToBoolean(found)) out.flags |= entry.bit;
    if (entry.bit == PROP_WRITABLE) hasData = true;
  }
  KVObjectBase* pair = nullptr;
  const char* halves[2] = {"get", "set"};
  for (int32_t slot = 0; slot < 2; ++slot) {
    GetProperty(attributes, found, halves[slot]);
    if (found.Kind() == KIND_UNSET) continue;
    if ((!JS_IsCallable(found) && found.Kind() != KIND_UNDEFINED) || hasData) {
      FreeValue(out);
      out = MakeUndefinedValue();
      return STATUS_FAILED;
    }
    if (pair == nullptr) {
      pair = NewAccessorPairObject();
      const uint32_t flags = out.flags;
      out = MakeObjectValue(pair);
      out.flags = flags;
    }
    if (found.Kind() == KIND_OBJECT) SetAccessorHalf(pair, slot, found);
  }
  return STATUS_NORMAL;
}

void FromPropertyDescriptor(ScriptValue& out, const ScriptValue& descriptor) {
  FreeValue(out);
  if (descriptor.Kind() == KIND_UNDEFINED || descriptor.Kind() == KIND_UNSET) {
    out = MakeUndefinedValue();
    return;
  }
  SetValueNewObject(out);
  out.flags = 0;
  InitPlainObject(out);
  KVObjectBase* object = out.object;
  auto define = [object](const char* name, ScriptValue value) {
    value.flags = PROP_ALL;
    DefineOwnProperty(object, name, value, false);
  };
  if (IsAccessorPairValue(descriptor)) {
    for (int32_t slot = 0; slot < 2; ++slot) {
      CScriptRef* half = AccessorHalf(descriptor, slot);
      ScriptValue value = MakeObjectValue(half);
      if (half == nullptr) value.kind = KIND_NULL;
      define(slot == 0 ? "get" : "set", value);
    }
  } else {
    define("value", descriptor);
    define("writable", MakeBoolValue((descriptor.flags & PROP_WRITABLE) != 0));
  }
  define("enumerable", MakeBoolValue((descriptor.flags & PROP_ENUMERABLE) != 0));
  define("configurable", MakeBoolValue((descriptor.flags & PROP_CONFIGURABLE) != 0));
}

bool SameValue(const ScriptValue& a, const ScriptValue& b) {
  if (a.Kind() != b.Kind()) return false;
  switch (a.Kind()) {
    case KIND_REAL:
      return a.real == b.real;  // NaN equals nothing, +0 equals -0
    case KIND_INT32:
      return a.int32 == b.int32;
    case KIND_INT64:
      return a.int64 == b.int64;
    case KIND_STRING: {
      const char* x = GetValueString(a);
      const char* y = GetValueString(b);
      return std::strcmp(x ? x : "", y ? y : "") == 0;
    }
    case KIND_UNDEFINED:
    case KIND_NULL:
      return true;
    case KIND_OBJECT:
      return a.object == b.object;
    case KIND_BOOL:
      return (a.real != 0.0) == (b.real != 0.0);
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------
// Standard initialisations

void InitPlainObject(ScriptValue& value) {
  KVObjectBase* object = value.object;
  object->prototype = ObjectPrototype;
  WriteBarrier(object, ObjectPrototype);
  object->flags |= OBJECT_FLAG_EXTENSIBLE;
  object->className = "Object";
  object->getOwnProperty = DefaultGetOwnProperty;
  object->deleteProperty = DefaultDeleteProperty;
  object->defineOwnProperty = DefaultDefineOwnProperty;
}

CScriptRef* NewFunctionObject(ScriptValue& out) {
  SetValueNewScriptRef(out);
  out.flags = 0;
  auto* function = static_cast<CScriptRef*>(out.object);
  function->prototype = FunctionPrototype;
  WriteBarrier(function, FunctionPrototype);
  function->flags |= OBJECT_FLAG_EXTENSIBLE;
  function->className = "Function";
  function->getOwnProperty = DefaultGetOwnProperty;
  function->deleteProperty = DefaultDeleteProperty;
  function->defineOwnProperty = DefaultDefineOwnProperty;
  function->hasInstance = HasInstance;
  return function;
}

void NewNativeFunction(ScriptValue& out, BuiltinFunction nativeFunction, int32_t argc) {
  CScriptRef* function = NewFunctionObject(out);
  function->nativeFunction = nativeFunction;
  function->AddReal("length", double(argc), 0);
}

void NewCppBuiltinFunction(ScriptValue& out, CppBuiltinRoutine routine, int32_t length, int32_t context) {
  CScriptRef* function = NewFunctionObject(out);
  function->cppBuiltin = routine;
  function->cppBuiltinContext = context;
  function->construct = CppBuiltinConstruct;
  function->AddReal("length", double(length), 0);
}

int HasInstance(CScriptRef* function, const ScriptValue& value) {
  if (value.Kind() != KIND_OBJECT || value.object == nullptr) return 0;
  const ScriptValue* hidden = function->FindSlot(0);
  if (hidden == nullptr || hidden->Kind() != KIND_OBJECT) return 2;
  KVObjectBase* prototypeObject = hidden->object;
  int32_t steps = 0;
  for (KVObjectBase* o = value.object->prototype; o != nullptr && steps < 100000; o = o->prototype, ++steps) {
    if (o == prototypeObject) return 1;
  }
  return 0;
}

void CppBuiltinConstruct(ScriptValue& result, CScriptRef* /*function*/, CInstance* /*other*/, int32_t /*argc*/,
                         ScriptValue* /*args*/) {
  FreeValue(result);
  SetValueNewObject(result);
  result.flags = 0;
  InitPlainObject(result);
}

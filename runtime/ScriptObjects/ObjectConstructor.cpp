// ObjectPrototype, the Object constructor and the Object built-ins.
#include <string>
#include <utility>
#include <vector>

#include "runtime/ScriptObjects/ArrayObject.h"
#include "runtime/ScriptObjects/ErrorObjects.h"
#include "runtime/ScriptObjects/FunctionCalls.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/ScriptObjects/PropertyEnumerator.h"
#include "runtime/ScriptObjects/ScriptRef.h"
#include "runtime/ScriptObjects/StandardObjects.h"

ScriptValue ObjectConstructorValue = MakeUndefinedValue();

namespace {

constexpr uint32_t kMethodFlags = PROP_CONFIGURABLE | PROP_WRITABLE;

// Argument 0 as an object, or a TypeError "NoMessage" and null.
KVObjectBase* ObjectArgument(int32_t argc, ScriptValue* args) {
  if (argc > 0 && args[0].Kind() == KIND_OBJECT && args[0].object != nullptr) return args[0].object;
  JS_ThrowTypeError("NoMessage");
  return nullptr;
}

void NewPlainObject(ScriptValue& result) {
  ScriptValue value;
  SetValueNewObject(value);
  value.flags = 0;
  InitPlainObject(value);
  FreeValue(result);
  result = value;
}

void ReturnObject(ScriptValue& result, KVObjectBase* object) {
  FreeValue(result);
  result = MakeObjectValue(object);
}

// The names of O's own properties (all, or the enumerable ones).
std::vector<std::string> OwnNames(KVObjectBase* object, bool enumerableOnly) {
  std::vector<std::string> names;
  PropertyEnumerator enumerator(object, enumerableOnly ? PROP_ENUMERABLE : 0);
  ScriptValue name;
  while (enumerator.Next(name)) {
    names.emplace_back(GetValueString(name) ? GetValueString(name) : "");
    FreeValue(name);
  }
  return names;
}

// ---------------------------------------------------------------------------
// The constructor

void ObjectCall(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc > 0 && args[0].kind != KIND_UNDEFINED && args[0].kind != KIND_NULL) {
    if (ToObjectOrWrap(result, args[0]) == STATUS_FAILED) JS_ThrowTypeError("NoMessage");
    return;
  }
  NewPlainObject(result);
}

void ObjectConstruct(ScriptValue& result, CScriptRef*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc > 0) {
    const ValueKind kind = args[0].Kind();
    if (kind == KIND_OBJECT) {
      CopyValue(result, args[0]);
      return;
    }
    if (kind == KIND_REAL || kind == KIND_INT32 || kind == KIND_INT64 || kind == KIND_STRING || kind == KIND_BOOL) {
      if (F_JS_ToObject(result, args[0]) == STATUS_FAILED) JS_ThrowTypeError("Could not convert argument to new Object");
      return;
    }
  }
  NewPlainObject(result);
}

// ---------------------------------------------------------------------------
// Object functions

void DefineProperties(KVObjectBase* object, const ScriptValue& properties, ScriptValue& result) {
  ScriptValue source;
  if (ToObjectNoWrap(source, properties) != STATUS_NORMAL) {
    JS_ThrowTypeError("NoMessage");
    return;
  }
  std::vector<std::pair<std::string, ScriptValue>> list;
  auto freeList = [&list] {
    for (auto& entry : list) FreeValue(entry.second);
  };
  for (const std::string& name : OwnNames(source.object, true)) {
    ScriptValue value = MakeUndefinedValue();
    GetPropertyValueCopy(source.object, value, name.c_str());
    if (value.Kind() == KIND_UNSET) continue;
    ScriptValue descriptor;
    const int status = ToPropertyDescriptor(descriptor, value);
    FreeValue(value);
    if (status != STATUS_NORMAL) {
      freeList();
      JS_ThrowTypeError("NoMessage");
      return;
    }
    list.emplace_back(name, descriptor);
  }
  for (auto& entry : list) {
    if (DefineOwnProperty(object, entry.first.c_str(), entry.second, true) == 2) {
      freeList();
      JS_ThrowTypeError("NoMessage");
      return;
    }
  }
  freeList();
  ReturnObject(result, object);
}

void ObjectDefineProperties(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  KVObjectBase* object = ObjectArgument(argc, args);
  if (object == nullptr) return;
  DefineProperties(object, ArgumentOrUndefined(argc, args, 1), result);
}

void ObjectCreate(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  const ScriptValue prototype = ArgumentOrUndefined(argc, args, 0);
  if (prototype.Kind() != KIND_OBJECT && prototype.Kind() != KIND_NULL) {
    JS_ThrowTypeError("NoMessage");
    return;
  }
  NewPlainObject(result);
  result.object->prototype = prototype.Kind() == KIND_OBJECT ? prototype.object : nullptr;
  WriteBarrier(result.object, result.object->prototype);
  if (argc > 1) {
    KVObjectBase* created = result.object;
    DefineProperties(created, args[1], result);
  }
}

void ObjectDefineProperty(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  KVObjectBase* object = ObjectArgument(argc, args);
  if (object == nullptr) return;
  ScriptValue name;
  const int status = F_JS_ToString(name, ArgumentOrUndefined(argc, args, 1));
  if (status == STATUS_EXCEPTION) return;
  ScriptValue descriptor;
  const bool described = ToPropertyDescriptor(descriptor, ArgumentOrUndefined(argc, args, 2)) == STATUS_NORMAL;
  if (status == STATUS_NORMAL && described) {
    const int defined = DefineOwnProperty(object, GetValueString(name) ? GetValueString(name) : "", descriptor, true);
    FreeValue(name);
    FreeValue(descriptor);
    if (defined != 2) {
      ReturnObject(result, object);
      return;
    }
  } else {
    if (status == STATUS_NORMAL) FreeValue(name);
    if (described) FreeValue(descriptor);
  }
  JS_ThrowTypeError("NoMessage");
}

// Redefines every own property with `cleared` attribute bits taken away,
// then closes the object.
void LockProperties(ScriptValue& result, int32_t argc, ScriptValue* args, uint32_t cleared) {
  KVObjectBase* object = ObjectArgument(argc, args);
  if (object == nullptr) return;
  for (const std::string& name : OwnNames(object, false)) {
    ScriptValue current;
    GetOwnProperty(object, current, name.c_str());
    if (current.Kind() == KIND_UNSET) continue;
    ScriptValue descriptor = current;
    descriptor.flags = current.flags & ~cleared;
    if (DefaultDefineOwnProperty(object, name.c_str(), descriptor, true) == 2) {
      JS_ThrowTypeError("NoMessage");
      return;
    }
  }
  object->flags &= ~OBJECT_FLAG_EXTENSIBLE;
  ReturnObject(result, object);
}

void ObjectFreeze(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  LockProperties(result, argc, args, PROP_CONFIGURABLE | PROP_WRITABLE);
}

void ObjectSeal(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  LockProperties(result, argc, args, PROP_CONFIGURABLE);
}

void ObjectPreventExtensions(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  KVObjectBase* object = ObjectArgument(argc, args);
  if (object == nullptr) return;
  object->flags &= ~OBJECT_FLAG_EXTENSIBLE;
  ReturnObject(result, object);
}

void ObjectGetOwnPropertyDescriptor(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  KVObjectBase* object = ObjectArgument(argc, args);
  if (object == nullptr) return;
  ScriptValue name;
  const int status = F_JS_ToString(name, ArgumentOrUndefined(argc, args, 1));
  if (status == STATUS_EXCEPTION) return;
  if (status == STATUS_FAILED) {
    JS_ThrowTypeError("Could not convert property name to a string");
    return;
  }
  ScriptValue own;
  GetOwnProperty(object, own, GetValueString(name) ? GetValueString(name) : "");
  FreeValue(name);
  FromPropertyDescriptor(result, own);
}

void ListNames(ScriptValue& result, int32_t argc, ScriptValue* args, bool enumerableOnly) {
  KVObjectBase* object = ObjectArgument(argc, args);
  if (object == nullptr) return;
  const std::vector<std::string> names = OwnNames(object, enumerableOnly);
  NewArrayObject(result, nullptr, nullptr, int32_t(names.size()));
  KVObjectBase* store = ElementStoreOf(result.object);
  for (size_t i = 0; i < names.size(); ++i) {
    SetValueString(store->slots[i], names[i].c_str());
    store->slots[i].flags = PROP_ALL;
  }
  store->slotCount = int32_t(names.size());
}

void ObjectGetOwnPropertyNames(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  ListNames(result, argc, args, false);
}

void ObjectKeys(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  ListNames(result, argc, args, true);
}

void ObjectGetPrototypeOf(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  KVObjectBase* object = ObjectArgument(argc, args);
  if (object != nullptr) ReturnObject(result, object->prototype);
}

void ObjectIsExtensible(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  KVObjectBase* object = ObjectArgument(argc, args);
  if (object != nullptr) AssignValueBool(result, object->AcceptsMembers());
}

void LockTest(ScriptValue& result, int32_t argc, ScriptValue* args, bool writableCounts) {
  KVObjectBase* object = ObjectArgument(argc, args);
  if (object == nullptr) return;
  for (const std::string& name : OwnNames(object, true)) {
    ScriptValue current;
    GetOwnProperty(object, current, name.c_str());
    const bool data = current.Kind() != KIND_UNSET && !IsAccessorPairValue(current);
    if ((writableCounts && data && (current.flags & PROP_WRITABLE)) || (current.flags & PROP_CONFIGURABLE)) {
      AssignValueBool(result, false);
      return;
    }
  }
  AssignValueBool(result, !object->AcceptsMembers());
}

void ObjectIsFrozen(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  LockTest(result, argc, args, true);
}

void ObjectIsSealed(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  LockTest(result, argc, args, false);
}

// ---------------------------------------------------------------------------
// Object.prototype

// The own property of the name that argument 0 converts to.
bool OwnPropertyOfArgument(CInstance* self, int32_t argc, ScriptValue* args, ScriptValue& own) {
  InitValueUnset(own);
  ScriptValue name;
  if (F_JS_ToString(name, ArgumentOrUndefined(argc, args, 0)) != STATUS_NORMAL) return false;
  GetOwnProperty(SelfObject(self), own, GetValueString(name) ? GetValueString(name) : "");
  FreeValue(name);
  return true;
}

void ObjectProtoHasOwnProperty(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  ScriptValue own;
  if (!OwnPropertyOfArgument(self, argc, args, own)) return;
  AssignValueBool(result, own.Kind() != KIND_UNSET);
}

void ObjectProtoIsPrototypeOf(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  const ScriptValue value = ArgumentOrUndefined(argc, args, 0);
  if (value.Kind() != KIND_OBJECT || value.object == nullptr) {
    AssignValueReal(result, 0.0);
    return;
  }
  int32_t steps = 0;
  for (KVObjectBase* o = value.object->prototype; o != nullptr && steps < 100000; o = o->prototype, ++steps) {
    if (o == SelfObject(self)) {
      AssignValueBool(result, true);
      return;
    }
  }
  AssignValueBool(result, false);
}

void ObjectProtoPropertyIsEnumerable(ScriptValue& result, CInstance* self, CInstance*, int32_t argc,
                                     ScriptValue* args) {
  ScriptValue own;
  if (!OwnPropertyOfArgument(self, argc, args, own)) return;
  const bool present = own.Kind() != KIND_UNSET && own.Kind() != KIND_UNDEFINED;
  AssignValueReal(result, present && (own.flags & PROP_ENUMERABLE) ? 1.0 : 0.0);
}

void ObjectProtoToLocaleString(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  ScriptValue method;
  GetProperty(SelfObject(self), method, "toString");
  if (!JS_IsCallable(method)) {
    JS_ThrowTypeError("NoMessage");
    return;
  }
  CallScriptRef(SelfObject(self), result, static_cast<CScriptRef*>(method.object), 0, nullptr);
}

void ObjectProtoToString(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  KVObjectBase* object = SelfObject(self);
  const std::string text =
      std::string("[object ") + (object != nullptr && object->className ? object->className : "") + "]";
  AssignValueString(result, text.c_str());
}

void ObjectProtoValueOf(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  ReturnObject(result, SelfObject(self));
}

constexpr NativeMethodEntry kPrototypeMethods[] = {
    {"toString", ObjectProtoToString, 0},
    {"toLocaleString", ObjectProtoToLocaleString, 0},
    {"valueOf", ObjectProtoValueOf, 0},
    {"hasOwnProperty", ObjectProtoHasOwnProperty, 0},
    {"isPrototypeOf", ObjectProtoIsPrototypeOf, 0},
    {"propertyIsEnumerable", ObjectProtoPropertyIsEnumerable, 0},
};

constexpr NativeMethodEntry kObjectFunctions[] = {
    {"getPrototypeOf", ObjectGetPrototypeOf, 1},
    {"getOwnPropertyDescriptor", ObjectGetOwnPropertyDescriptor, 2},
    {"getOwnPropertyNames", ObjectGetOwnPropertyNames, 1},
    {"create", ObjectCreate, 2},
    {"defineProperty", ObjectDefineProperty, 3},
    {"defineProperties", ObjectDefineProperties, 2},
    {"seal", ObjectSeal, 1},
    {"freeze", ObjectFreeze, 1},
    {"preventExtensions", ObjectPreventExtensions, 1},
    {"isSealed", ObjectIsSealed, 1},
    {"isFrozen", ObjectIsFrozen, 1},
    {"isExtensible", ObjectIsExtensible, 1},
    {"keys", ObjectKeys, 1},
};

}  // namespace

void InitObjectConstructor() {
  ScriptValue value;
  SetValueNewObject(value);
  ObjectPrototype = value.object;
  ObjectPrototype->flags |= OBJECT_FLAG_EXTENSIBLE;
  ObjectPrototype->className = "[[Object]]";
  ObjectPrototype->getOwnProperty = DefaultGetOwnProperty;
  ObjectPrototype->deleteProperty = DefaultDeleteProperty;
  ObjectPrototype->defineOwnProperty = DefaultDefineOwnProperty;
  KeepStandardObject(ObjectPrototype);
  FunctionPrototype->prototype = ObjectPrototype;
  WriteBarrier(FunctionPrototype, ObjectPrototype);

  CScriptRef* constructor = NewConstructor("Object", ObjectCall, ObjectConstruct, 1, nullptr);
  ObjectConstructorValue = MakeObjectValue(constructor);
  SetHiddenSlot(constructor, 0, MakeObjectValue(ObjectPrototype), kMethodFlags);
  ObjectPrototype->AddObject("constructor", constructor, kMethodFlags);
  AddNativeMethods(ObjectPrototype, kPrototypeMethods, kMethodFlags);
  AddNativeMethods(constructor, kObjectFunctions, kMethodFlags);
}

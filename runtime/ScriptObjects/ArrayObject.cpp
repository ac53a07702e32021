#include "runtime/ScriptObjects/ArrayObject.h"

#include <cmath>
#include <cstring>

#include "runtime/Code/Arguments.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/ScriptObjects/ErrorObjects.h"
#include "runtime/ScriptObjects/FunctionCalls.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/ScriptObjects/ScriptRef.h"
#include "runtime/ScriptObjects/StandardObjects.h"

KVObjectBase* ArrayPrototype = nullptr;

namespace {

// Names that address elements: all decimal digits; reads and definitions
// also take the empty name as element 0.
bool IsReadElementName(const char* name, int64_t* index) {
  if (name != nullptr && name[0] == '\0') {
    *index = 0;
    return true;
  }
  return IsElementName(name, index);
}

// Resizes the store's slot array to `capacity` values: values cut off are
// released, new ones get `newKind`. The count is the caller's.
void ResizeStore(KVObjectBase* store, int32_t capacity, uint32_t newKind) {
  const int32_t old = store->slots != nullptr ? store->slotCapacity : 0;
  for (int32_t i = capacity; i < old; ++i) ReleaseMemberValue(store->slots[i]);
  const int32_t allocated = capacity > 0 ? capacity : 1;
  store->slots = static_cast<ScriptValue*>(
      MEM_REALLOC(store->slots, uint32_t(allocated) * uint32_t(sizeof(ScriptValue))));
  for (int32_t i = old; i < allocated; ++i) {
    store->slots[i].int64 = 0;
    store->slots[i].flags = 0;
    store->slots[i].kind = i < capacity ? newKind : KIND_UNSET;
  }
  store->slotCapacity = allocated;
}

KVObjectBase* StoreOf(const ScriptValue& array) {
  if (array.Kind() != KIND_OBJECT || !IsArrayObject(array.object)) return nullptr;
  return ElementStoreOf(array.object);
}

void ArrayLengthGetter(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  AssignValueReal(result, double(uint32_t(ArrayObjectLength(SelfObject(self)))));
}

void ArrayLengthSetter(ScriptValue&, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc < 1) return;
  const uint32_t n = KVGU32(args, 0);
  KVObjectBase* object = SelfObject(self);
  KVObjectBase* store = IsArrayObject(object) ? ElementStoreOf(object) : nullptr;
  if (store == nullptr) return;
  if (double(n) > kMaxArrayObjectLength) {
    JS_ThrowRangeError("Invalid array length");
    return;
  }
  if (int32_t(n) != store->slotCapacity) {
    GCOwnerScope owner(store);
    ResizeStore(store, int32_t(n), KIND_UNDEFINED);
  }
  store->slotCount = int32_t(n);
}

}  // namespace

bool IsArrayObject(const KVObjectBase* object) {
  return object != nullptr && object->className != nullptr && std::strcmp(object->className, "Array") == 0;
}

int32_t ArrayObjectLength(KVObjectBase* object) {
  KVObjectBase* store = IsArrayObject(object) ? ElementStoreOf(object) : nullptr;
  return store != nullptr ? store->slotCount : 0;
}

const ScriptValue* ArrayObjectElement(KVObjectBase* object, int32_t i) {
  KVObjectBase* store = IsArrayObject(object) ? ElementStoreOf(object) : nullptr;
  if (store == nullptr || i < 0 || i >= store->slotCount || store->slots == nullptr) return nullptr;
  return &store->slots[i];
}

void NewArrayObject(ScriptValue& result, CInstance*, CInstance*, int32_t capacity) {
  ScriptValue value;
  KVObjectBase* array = NewObjectOfClass(value, "Array", ArrayPrototype);
  array->getOwnProperty = ArrayGetOwnProperty;
  array->defineOwnProperty = ArrayDefineOwnProperty;
  array->AddObject("length", NewAccessorPair(ArrayLengthGetter, ArrayLengthSetter),
                   PROP_CONFIGURABLE | PROP_WRITABLE);
  SetConstructorBackReference(array, 0);
  KVObjectBase* store = AllocObject(capacity > 0 ? capacity : 1, KIND_UNSET, true);
  store->slotCount = 0;
  SetHiddenSlot(array, 1, MakeObjectValue(store), 0);
  FreeValue(result);
  result = value;
}

void NewArrayObjectFrom(ScriptValue& result, int32_t count, const ScriptValue* values, uint32_t flags) {
  NewArrayObject(result, nullptr, nullptr, count);
  KVObjectBase* store = ElementStoreOf(result.object);
  GCOwnerScope owner(store);
  for (int32_t i = 0; i < count; ++i) {
    CopyValue(store->slots[i], values[i]);
    store->slots[i].flags = flags;
  }
  store->slotCount = count;
}

void ArrayConstructor(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc != 1) {
    NewArrayObjectFrom(result, argc, args, PROP_CONFIGURABLE | PROP_WRITABLE);
    return;
  }
  double length = 0.0;
  switch (args[0].Kind()) {
    case KIND_REAL:
      length = KVGR(args, 0);
      if (!(length >= 0.0 && length <= 4294967295.0 && std::floor(length) == length)) {
        JS_ThrowRangeError("NoMessage");
        return;
      }
      break;
    case KIND_INT32:
    case KIND_INT64: {
      const int64_t whole = KVGI64(args, 0);
      if (whole < 0 || whole > 4294967295LL) {
        JS_ThrowRangeError("NoMessage");
        return;
      }
      length = double(whole);
      break;
    }
    default: {
      // Stored elements are writable whatever flags the argument carried.
      NewArrayObjectFrom(result, 1, args, PROP_CONFIGURABLE | PROP_WRITABLE);
      return;
    }
  }
  if (length > kMaxArrayObjectLength) {
    JS_ThrowRangeError("Invalid array length");
    return;
  }
  NewArrayObject(result, nullptr, nullptr, int32_t(length));
  ElementStoreOf(result.object)->slotCount = int32_t(length);
}

void ArrayIsArray(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  AssignValueBool(result, argc > 0 && args[0].Kind() == KIND_OBJECT && IsArrayObject(args[0].object));
}

void ArrayGetOwnProperty(KVObjectBase* object, ScriptValue& out, const char* name) {
  int64_t index = 0;
  if (IsReadElementName(name, &index)) {
    // A borrowed answer, as every property read gives: past the end the
    // element reads as undefined, a hole as nothing.
    const ScriptValue* element = ArrayObjectElement(object, index > INT32_MAX ? -1 : int32_t(index));
    out = element != nullptr ? *element : MakeUndefinedValue();
    return;
  }
  DefaultGetOwnProperty(object, out, name);
}

int ArrayDefineOwnProperty(KVObjectBase* object, const char* name, const ScriptValue& descriptor, bool throwFlag) {
  int64_t index = 0;
  if (IsReadElementName(name, &index)) {
    KVObjectBase* store = ElementStoreOf(object);
    if (store != nullptr) ElementStorePut(store, index, descriptor);
    return 1;
  }
  return DefaultDefineOwnProperty(object, name, descriptor, throwFlag);
}

bool ArrayPutByName(KVObjectBase* object, const ScriptValue& value, const char* name) {
  int64_t index = 0;
  if (IsReadElementName(name, &index)) {
    KVObjectBase* store = ElementStoreOf(object);
    return store != nullptr && ElementStorePut(store, index, value);
  }
  return DefineOwnProperty(object, name, value, false) == 1;
}

bool ArrayGetElement(const ScriptValue& array, const ScriptValue& index, ScriptValue& out) {
  if (array.Kind() != KIND_OBJECT || array.object == nullptr) return false;
  if (!IsArrayObject(array.object)) {
    const ScriptValue* member = array.object->FindMemberByName(GetValueString(index) ? GetValueString(index) : "");
    if (member == nullptr) return false;
    CopyValue(out, *member);
    return true;
  }
  if (index.Kind() == KIND_UNDEFINED) {
    AssignValueUndefined(out);
    return true;
  }
  ScriptValue argument = index;
  const ScriptValue* element = ArrayObjectElement(array.object, KVGI32(&argument, 0));
  if (element == nullptr) {
    AssignValueUndefined(out);
    return true;
  }
  CopyValue(out, *element);
  return true;
}

bool ArrayPutElement(const ScriptValue& array, const ScriptValue& index, const ScriptValue& value) {
  KVObjectBase* store = StoreOf(array);
  if (store != nullptr && index.Kind() == KIND_REAL && index.real >= 0.0 && std::floor(index.real) == index.real) {
    return ElementStorePut(store, index.real > kMaxArrayObjectLength ? int64_t(kMaxArrayObjectLength) + 1
                                                                       : int64_t(index.real),
                           value);
  }
  if (array.Kind() != KIND_OBJECT || array.object == nullptr) return false;
  const char* name = GetValueString(index);
  if (name == nullptr) return false;
  return DefineOwnProperty(array.object, name, value, false) == 1;
}

bool ElementStorePut(KVObjectBase* store, int64_t index, const ScriptValue& value) {
  if (index < 0 || double(index) >= kMaxArrayObjectLength) {
    JS_ThrowRangeError("Invalid array length");
    return false;
  }
  GCOwnerScope owner(store);
  const int32_t at = int32_t(index);
  if (at >= store->slotCapacity || store->slots == nullptr) {
    const int64_t grown = int64_t(store->slotCapacity) * 3 / 2;
    ResizeStore(store, int32_t(at < grown ? grown : at + 1), KIND_UNSET);
  }
  if (at >= store->slotCount) {
    for (int32_t i = store->slotCount; i < at; ++i) {
      if (store->slots[i].Kind() == KIND_UNSET) store->slots[i] = MakeUndefinedValue();
    }
    store->slotCount = at + 1;
  }
  CopyValue(store->slots[at], value);
  store->slots[at].flags = PROP_CONFIGURABLE | PROP_WRITABLE;
  return true;
}

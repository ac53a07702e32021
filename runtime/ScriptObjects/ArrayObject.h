// Array objects of the object runtime: elements in a separate element store
// (hidden slot 1, a pooled object whose slot array holds the elements and
// whose slotCount is the length), "length" as an accessor, and the property
// hooks and element routines over them.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"

class CInstance;
class KVObjectBase;

// The longest Array object the runtime keeps. Elements live in one dense
// block, so a length or index past this raises a RangeError rather than
// asking for a block of many gigabytes.
constexpr double kMaxArrayObjectLength = 16777216.0;

// result (released) becomes a new empty Array object whose store has room
// for `capacity` elements.
void NewArrayObject(ScriptValue& result, CInstance* self, CInstance* other, int32_t capacity);
// result becomes a new Array holding copies of the values with `flags`.
void NewArrayObjectFrom(ScriptValue& result, int32_t count, const ScriptValue* values, uint32_t flags);

void ArrayConstructor(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void ArrayIsArray(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);

void ArrayGetOwnProperty(KVObjectBase* object, ScriptValue& out, const char* name);
int ArrayDefineOwnProperty(KVObjectBase* object, const char* name, const ScriptValue& descriptor, bool throwFlag);
bool ArrayPutByName(KVObjectBase* object, const ScriptValue& value, const char* name);
// Reads element `index` into out (released; a counted copy). False when the
// array value is no object.
bool ArrayGetElement(const ScriptValue& array, const ScriptValue& index, ScriptValue& out);
bool ArrayPutElement(const ScriptValue& array, const ScriptValue& index, const ScriptValue& value);
// Stores a copy of `value` (flags 6) at `index`, growing the store; false,
// with a RangeError thrown, past the longest array.
bool ElementStorePut(KVObjectBase* store, int64_t index, const ScriptValue& value);

// True for an object of class "Array".
bool IsArrayObject(const KVObjectBase* object);
// The Array object's element count; 0 for anything else.
int32_t ArrayObjectLength(KVObjectBase* object);
// Element i of an Array object (a hole is KIND_UNSET), or null past the end.
const ScriptValue* ArrayObjectElement(KVObjectBase* object, int32_t i);

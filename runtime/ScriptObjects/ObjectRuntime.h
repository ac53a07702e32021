// The object layer's property model, as far as structs, instances and the
// collector need it now: own and inherited properties with attributes,
// accessor pairs and their calls, property definition and assignment, the
// standard initialisations of plain objects and function objects, and the
// helper objects that wrap native routines.
//
// A property is a member of the object; its attributes live in the flags
// word of the stored value. Property hooks that are null on an object are
// inherited along its prototype chain; with none anywhere the default
// operation runs.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/ScriptObjects/ScriptRef.h"

class KVObjectBase;
class CScriptRef;

constexpr uint32_t PROP_ENUMERABLE = 1;
constexpr uint32_t PROP_CONFIGURABLE = 2;
constexpr uint32_t PROP_WRITABLE = 4;
constexpr uint32_t PROP_ALL = PROP_ENUMERABLE | PROP_CONFIGURABLE | PROP_WRITABLE;

// Prototype objects of the object runtime; null until its set-up runs.
extern KVObjectBase* ObjectPrototype;
extern KVObjectBase* FunctionPrototype;

// ---------------------------------------------------------------------------
// Reading properties. Data answers are bitwise copies that borrow what the
// member holds: callers must not release them.

// The own member of that name from the SlotMap (attributes included), or
// KIND_UNSET. The slot array is not consulted.
void DefaultGetOwnProperty(KVObjectBase* object, ScriptValue& out, const char* name);
// Through the object's (inherited) getOwnProperty hook.
void GetOwnProperty(KVObjectBase* object, ScriptValue& out, const char* name);
// The own property, else that of each prototype in turn; accessor pairs are
// answered as they are.
void GetProperty(KVObjectBase* object, ScriptValue& out, const char* name);
// GetProperty, with an accessor's getter run (its answer is a value of its
// own; a data answer is borrowed).
void GetPropertyValue(KVObjectBase* object, ScriptValue& out, const char* name);
// GetPropertyValue whose answer is always the caller's own (a data answer is
// copied with its reference counted); release it with FreeValue. `out` holds
// nothing when called.
void GetPropertyValueCopy(KVObjectBase* object, ScriptValue& out, const char* name);

// ---------------------------------------------------------------------------
// Accessor pairs

// True for a KIND_OBJECT value whose object is an accessor pair.
bool IsAccessorPairValue(const ScriptValue& value);
// Runs the pair's getter with `object` as self into out; an absent getter
// gives undefined. Nothing happens unless `accessor` holds a pair.
void CallAccessorGetter(KVObjectBase* object, ScriptValue& out, const ScriptValue& accessor);
// Runs the pair's setter with `object` as self and `value` as its argument.
void CallAccessorSetter(KVObjectBase* object, const ScriptValue& value, const ScriptValue& accessor);

// An accessor pair over two native routines of the runtime (either may be
// null); `context` reaches both routines.
KVObjectBase* NewAccessorPairFromCpp(CppBuiltinRoutine getter, CppBuiltinRoutine setter, int32_t context);
// An accessor pair over two native built-in functions.
KVObjectBase* NewAccessorPair(BuiltinFunction getter, BuiltinFunction setter);

// ---------------------------------------------------------------------------
// Descriptors, definition and assignment

bool IsDataDescriptor(const ScriptValue& descriptor);
bool IsGenericDescriptor(const ScriptValue& descriptor);
// 1 done, 0 rejected, 2 rejected with the throw flag set.
int DefaultDefineOwnProperty(KVObjectBase* object, const char* name, const ScriptValue& descriptor, bool throwFlag);
int DefineOwnProperty(KVObjectBase* object, const char* name, const ScriptValue& descriptor, bool throwFlag);
// out becomes KIND_BOOL: whether the property is gone.
void DefaultDeleteProperty(KVObjectBase* object, ScriptValue& out, const char* name, bool throwFlag);
// Whether an assignment may store the property.
bool CanPut(KVObjectBase* object, const char* name);
// Assignment ([[Put]]): an inherited accessor's setter runs; otherwise the
// value is defined as an own property (attributes 7 when new, the existing
// attributes otherwise). Answers whether it was stored.
int PutProperty(KVObjectBase* object, const ScriptValue& value, const char* name, bool throwFlag);
// A descriptor from an attributes object ("value", "enumerable",
// "configurable", "writable", "get", "set"); STATUS_FAILED for a non-object,
// a half that is neither callable nor undefined, or data mixed with a half.
// A data descriptor's value is a counted copy.
int ToPropertyDescriptor(ScriptValue& out, const ScriptValue& descriptor);
// out (released) becomes a plain object describing the descriptor, or
// undefined for none.
void FromPropertyDescriptor(ScriptValue& out, const ScriptValue& descriptor);
// The value test of property definition.
bool SameValue(const ScriptValue& a, const ScriptValue& b);

// ---------------------------------------------------------------------------
// Standard initialisations

// value holds a new object (SetValueNewObject): makes it a plain "Object".
void InitPlainObject(ScriptValue& value);
// out = a new, still empty "Function" object: the function prototype, the
// default property hooks and instanceof; the caller gives it its code.
CScriptRef* NewFunctionObject(ScriptValue& out);
// out = a new function object over a native built-in with "length" argc.
void NewNativeFunction(ScriptValue& out, BuiltinFunction function, int32_t argc);
// out = a new function object over a native routine of the runtime.
void NewCppBuiltinFunction(ScriptValue& out, CppBuiltinRoutine routine, int32_t length, int32_t context);
// The instanceof hook of every function object made here.
int HasInstance(CScriptRef* function, const ScriptValue& value);
// The construct hook of native-routine functions: result = a new plain object.
void CppBuiltinConstruct(ScriptValue& result, CScriptRef* function, CInstance* other, int32_t argc,
                         ScriptValue* args);

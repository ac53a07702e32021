// The standard objects of the object runtime: the prototype globals, the
// set-ups that build each family, the constructors other families call and
// the small helpers every set-up shares.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/Base/Value.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/ScriptObjects/ScriptRef.h"

class CInstance;
class CScriptRef;
class KVObjectBase;

// Prototype objects, made once by InitScriptRuntime (ObjectPrototype and
// FunctionPrototype are declared in ObjectRuntime.h).
extern KVObjectBase* ArrayPrototype;
extern KVObjectBase* BooleanPrototype;
extern KVObjectBase* NumberPrototype;
extern KVObjectBase* StringPrototype;
extern KVObjectBase* ErrorPrototype;
extern KVObjectBase* EvalErrorPrototype;
extern KVObjectBase* RangeErrorPrototype;
extern KVObjectBase* ReferenceErrorPrototype;
extern KVObjectBase* SyntaxErrorPrototype;
extern KVObjectBase* TypeErrorPrototype;
extern KVObjectBase* URIErrorPrototype;

// Builds every constructor, prototype and global function (in the order in
// which each set-up reads what the earlier ones made).
void InitScriptRuntime();
// Forgets the standard objects (their objects belong to the collector, which
// frees them at shut-down): a re-initialised runtime and tests.
void ShutdownScriptRuntime();
bool ScriptRuntimeReady();

void InitFunctionPrototype();
void InitObjectConstructor();
void InitArrayPrototype();
void InitBooleanPrototype();
void InitErrorTypes();
void InitNumberObject();
void InitStringObject();
void InitMathObject();
void InitGlobalFunctions();
void InitJsonObject();
void InitDatePrototype();
// The global "resource" object (name to index of every resource); run once
// the game data is loaded.
void InitResourceObject();

// Constructors that other families call.
void BooleanConstructor(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void NumberConstruct(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void StringConstruct(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);

// ---------------------------------------------------------------------------
// Set-up helpers

// Keeps a standard object alive for the whole run (a root of every
// collection) until ShutdownScriptRuntime.
void KeepStandardObject(KVObjectBase* object);
// A new plain object of `className` with `prototype`, kept alive.
KVObjectBase* NewStandardObject(const char* className, KVObjectBase* prototype);
// One method of a set-up table.
struct NativeMethodEntry {
  const char* name;
  BuiltinFunction function;
  int32_t length;
};
// Adds each entry's function object to `owner`, in table order.
template <size_t N>
void AddNativeMethods(KVObjectBase* owner, const NativeMethodEntry (&entries)[N], uint32_t attributes);
// Adds a native function object as the member `name` of `owner`.
CScriptRef* AddNativeMethod(KVObjectBase* owner, const char* name, BuiltinFunction function, int32_t length,
                            uint32_t attributes);
// A constructor function object: `call` when called, `construct` with new;
// its hidden slot 0 holds `prototype`, whose "constructor" member (flags 0)
// is the constructor. Kept alive; added to the global object as `name`.
CScriptRef* NewConstructor(const char* name, BuiltinFunction call, ConstructHook construct, int32_t length,
                           KVObjectBase* prototype);
template <size_t N>
void AddNativeMethods(KVObjectBase* owner, const NativeMethodEntry (&entries)[N], uint32_t attributes) {
  for (const NativeMethodEntry& entry : entries) AddNativeMethod(owner, entry.name, entry.function, entry.length, attributes);
}
// The construct hook that runs a built-in with the function as its self.
template <BuiltinFunction Handler>
void ConstructVia(ScriptValue& result, CScriptRef* function, CInstance* other, int32_t argc, ScriptValue* args) {
  Handler(result, reinterpret_cast<CInstance*>(function), other, argc, args);
}
// Adds `value` to the global object (flags 0); nothing without one.
void AddGlobalMember(const char* name, const ScriptValue& value);
// Hidden slot 0 of an object made by a built-in constructor: a fresh object
// whose "constructor" is `object` itself, stored with `slotFlags`.
void SetConstructorBackReference(KVObjectBase* object, uint32_t slotFlags);
// Stores `value` (copied, counted) into hidden slot `slot` of `object`.
void SetHiddenSlot(KVObjectBase* object, int32_t slot, const ScriptValue& value, uint32_t flags);
// A new plain object of the class and prototype in `out` (fresh value).
KVObjectBase* NewObjectOfClass(ScriptValue& out, const char* className, KVObjectBase* prototype);
// True when self is an object of that class.
bool SelfHasClass(CInstance* self, const char* className);
inline KVObjectBase* SelfObject(CInstance* self) { return reinterpret_cast<KVObjectBase*>(self); }
// The member "[[PrimitiveValue]]" of self when it has that class, or null.
const ScriptValue* PrimitiveValueOf(CInstance* self, const char* className);
// args[i], or undefined past the count.
ScriptValue ArgumentOrUndefined(int32_t argc, ScriptValue* args, int32_t i);

// Calls of function objects (method values) with a self and arguments, the
// construct hook of script functions and the Arguments object.
#pragma once

#include <cstdint>

#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"  // CompletionStatus

class CInstance;
class KVObjectBase;
class CScriptRef;
struct ScriptValue;

// Calls the function object with `self` (replaced by the function's bound
// self when it has one) and `argc` arguments into `result`. A script
// function gets its missing declared arguments as undefined and, when its
// code asks for one, an Arguments object. STATUS_EXCEPTION when an exception
// is pending afterwards, else STATUS_NORMAL.
int CallScriptRef(KVObjectBase* self, ScriptValue& result, CScriptRef* function, int32_t argc,
                  ScriptValue* args);
// STATUS_FAILED without a call when the value is not a function object;
// otherwise CallScriptRef.
int CallMethodValue(KVObjectBase* self, ScriptValue& result, const ScriptValue& value, int32_t argc,
                    ScriptValue* args);
// The construct hook of script functions: a new plain object whose
// prototype is the function's prototype object, with the script run on it.
void ConstructScriptFunction(ScriptValue& result, CScriptRef* function, CInstance* other, int32_t argc,
                             ScriptValue* args);
// out = a new Arguments object over copies of the arguments.
void CreateArgumentsObject(ScriptValue& out, CScriptRef* function, int32_t argc, ScriptValue* args, int noCallee);
void ArgumentsGetOwnProperty(KVObjectBase* object, ScriptValue& out, const char* name);
void ArgumentsPutElement(KVObjectBase* object, const ScriptValue& value, const char* name);

// True for a non-empty name of decimal digits only; *index gets its value
// (saturated at INT32_MAX).
bool IsElementName(const char* name, int64_t* index);
// The element store in hidden slot 1 of an Array or Arguments object, or null.
KVObjectBase* ElementStoreOf(KVObjectBase* object);

// Calls of function objects (method values) with a self and arguments, as
// the struct "dispose" method, the accessor halves and the conversions use
// them.
//
// Stand-in until calls of function objects arrive with the interpreter and
// the exception machinery: native functions and the runtime's own accessor
// routines are called here; a script function runs its compiled code entry
// (self as self and other) or, without one, its byte code through
// ExecuteVMCode. No Arguments object is built, missing arguments are not
// padded, and no exception can be pending, so every call answers
// STATUS_NORMAL.
#pragma once

#include <cstdint>

#include "runtime/ScriptObjects/NumberConversionSeam.h"  // CompletionStatus

class KVObjectBase;
class CScriptRef;
struct ScriptValue;

// Calls the function object with `self` (replaced by the function's bound
// self when it has one) and `argc` arguments; the result goes to `result`.
int CallScriptRef(KVObjectBase* self, ScriptValue& result, CScriptRef* function, int32_t argc,
                  ScriptValue* args);
// STATUS_FAILED without a call when the value is not a function object;
// otherwise CallScriptRef.
int CallMethodValue(KVObjectBase* self, ScriptValue& result, const ScriptValue& value, int32_t argc,
                    ScriptValue* args);

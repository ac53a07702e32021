// Type tests and conversions of the object runtime needed by the property
// model and the collector. The number conversion is in
// NumberConversionSeam.h; the text and object conversions come with the rest
// of the object runtime.
#pragma once

#include "runtime/Base/Value.h"
#include "runtime/ScriptObjects/NumberConversionSeam.h"  // CompletionStatus

// KIND_REAL, KIND_STRING, KIND_UNDEFINED, KIND_INT32, KIND_INT64, KIND_NULL,
// KIND_BOOL.
bool IsPrimitiveValue(const ScriptValue& value);
// Numbers: false for zero and NaN; strings: false when empty; undefined and
// null false; bools false for payload 0.0; objects true. Other kinds report
// "unhandled type (%d) for JS_ToBoolean" and answer false.
bool JS_ToBoolean(const ScriptValue& value);
// True for a function object. Primitives and KIND_UNSET are false; other
// kinds report "unhandled type for JS_IsCallable %d" and answer false.
bool JS_IsCallable(const ScriptValue& value);

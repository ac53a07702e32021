// Type conversions of the object runtime: primitives, booleans, numbers,
// integers, texts and objects. Conversions that may run script code (an
// object's "valueOf" / "toString") answer a completion status.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"

// Completion status of conversions that may run script code.
enum CompletionStatus : int {
  STATUS_NORMAL = 0,     // done; the out value holds the result
  STATUS_FAILED = 1,     // not possible; the caller raises (or reports)
  STATUS_EXCEPTION = 2,  // script code threw; the caller returns at once
};

// The NaN that the conversions give for invalid input.
constexpr uint64_t CONVERSION_NAN_BITS = 0x7FFFFFFFFFFFFFFFull;
double ConversionNaN();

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

// Hints of F_JS_ToPrimitive: KIND_REAL/INT32/INT64 ask for a number,
// KIND_STRING for a text; any other hint asks for a text on Date objects and
// a number on the rest.
// A primitive is copied into `out` (counted); an object goes through
// JS_Object_DefaultValue. `out` is released first.
int F_JS_ToPrimitive(ScriptValue& out, const ScriptValue& value, uint32_t hint);
// Calls "valueOf" / "toString" (order by hint) until one answers a
// primitive. STATUS_FAILED when neither does.
int JS_Object_DefaultValue(KVObjectBase* object, ScriptValue& out, uint32_t hint);

// `out` (released first) becomes KIND_REAL: reals and bools their payload,
// integers their value, null 0, undefined NaN, texts by TextToNumber,
// objects through their primitive; other kinds leave `out` untouched.
int ConvertToNumber(ScriptValue& out, const ScriptValue& value);
// Text to number: leading and trailing white space ignored; empty or blank
// text 0; "0x"/"0X" hexadecimal accumulated into a wrapping 32-bit signed
// integer; "Infinity", "+Infinity", "-Infinity"; otherwise the longest
// decimal literal. Anything else left over gives NaN. Null gives 0.
double TextToNumber(const char* text);
// NaN 0; infinities and zeros as they are; otherwise truncated toward zero.
double F_JS_ToInteger(const ScriptValue& value);
// Modulo-2^32 integer conversions; `out` becomes KIND_REAL.
int F_JS_ToInt32(ScriptValue& out, const ScriptValue& value);
int F_JS_ToUint32(ScriptValue& out, const ScriptValue& value);
// `out` is overwritten without release (pass a fresh value) and becomes
// KIND_STRING on success. Numbers print in their shortest round-trip form.
int F_JS_ToString(ScriptValue& out, const ScriptValue& value);
// The number's text as F_JS_ToString prints it, into `buffer` (64 bytes).
void NumberToText(double number, char* buffer);
// Wraps numbers, texts and booleans in their objects; objects are copied;
// undefined and null answer STATUS_FAILED.
int F_JS_ToObject(ScriptValue& out, const ScriptValue& value);
// The variant of the Object function: other kinds are reported and left.
int ToObjectOrWrap(ScriptValue& out, const ScriptValue& value);
// Objects only (bitwise copy); everything else STATUS_FAILED.
int ToObjectNoWrap(ScriptValue& out, const ScriptValue& value);

// The text of a value for built-ins that work on texts: F_JS_ToString into a
// value the caller owns (release it with FreeValue). Answers the status.
int ToStringValue(ScriptValue& out, const ScriptValue& value);

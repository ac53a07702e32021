// Number conversion of the object runtime (ToNumber), as the built-in
// argument getters need it before the object runtime exists.
//
// Texts are converted completely here. Objects would be converted through
// their "valueOf" / "toString" members; without the object runtime there is
// no member to call, so an object answers STATUS_FAILED. The object runtime
// takes this routine over when it arrives.
#pragma once

#include <cstdint>

struct ScriptValue;

// Completion status of conversions that may run script code.
enum CompletionStatus : int {
  STATUS_NORMAL = 0,     // done; the out value holds the result
  STATUS_FAILED = 1,     // not possible; the caller reports
  STATUS_EXCEPTION = 2,  // script code threw; the caller returns at once
};

// The NaN that the conversion gives for invalid input.
constexpr uint64_t CONVERSION_NAN_BITS = 0x7FFFFFFFFFFFFFFFull;

// Converts `value` to a number in `out` (released first; KIND_REAL):
// reals and bools their payload, int32/int64 their integer, null 0,
// undefined NaN, texts by TextToNumber; any other kind leaves `out` as it
// was. Objects answer STATUS_FAILED (see above).
int ConvertToNumber(ScriptValue& out, const ScriptValue& value);

// Text to number: leading and trailing white space ignored; empty or blank
// text 0; "0x"/"0X" hexadecimal accumulated into a wrapping 32-bit signed
// integer; "Infinity", "+Infinity", "-Infinity"; otherwise the longest
// decimal literal. Anything else left over gives NaN. Null gives 0.
double TextToNumber(const char* text);

// The comparison operators of the object runtime: strict equality, equality
// with conversions and the relational comparison.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"

// Whether two value kinds fall in different type groups (numbers and
// booleans form one group).
bool TypeDiffers(uint32_t a, uint32_t b);
bool StrictEquals(const ScriptValue& x, const ScriptValue& y);
// result's payload becomes 1.0 or 0.0 (its kind is the caller's); answers a
// completion status (STATUS_FAILED after a TypeError).
int AbstractEquals(ScriptValue& result, const ScriptValue& x, const ScriptValue& y);
// result becomes KIND_REAL 1.0 / 0.0 for x < y, or undefined when a NaN is
// involved; leftFirst converts x before y.
int RelationalCompare(ScriptValue& result, const ScriptValue& x, const ScriptValue& y, bool leftFirst);

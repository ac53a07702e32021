// The array built-ins (create, read, write, copy, compare and measure the
// two-dimensional script arrays), the type tests is_* and typeof, and the
// conversion built-ins real, bool, int64 and ptr.
//
// The write built-ins store into the array record their argument refers to,
// without a copy on write: a write through a built-in is seen by every value
// that shares the record.
#pragma once

#include <cstdint>

struct ScriptValue;
class CInstance;

#define ARRAY_BUILTIN(name) \
  void name(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args)

ARRAY_BUILTIN(F_IsBool);
ARRAY_BUILTIN(F_IsReal);
ARRAY_BUILTIN(F_IsString);
ARRAY_BUILTIN(F_IsArray);
ARRAY_BUILTIN(F_IsUndefined);
ARRAY_BUILTIN(F_IsInt32);
ARRAY_BUILTIN(F_IsInt64);
ARRAY_BUILTIN(F_IsPtr);
ARRAY_BUILTIN(F_IsVec3);
ARRAY_BUILTIN(F_IsVec4);
ARRAY_BUILTIN(F_IsMatrix);
ARRAY_BUILTIN(F_IsNaN);
ARRAY_BUILTIN(F_IsInfinity);
ARRAY_BUILTIN(F_TypeOf);

ARRAY_BUILTIN(F_ArrayLength1D);
ARRAY_BUILTIN(F_ArrayLength2D);
ARRAY_BUILTIN(F_ArrayHeight2D);
ARRAY_BUILTIN(F_ArrayGet);
ARRAY_BUILTIN(F_ArraySet);
ARRAY_BUILTIN(F_ArraySetPre);
ARRAY_BUILTIN(F_ArraySetPost);
ARRAY_BUILTIN(F_ArrayGet2D);
ARRAY_BUILTIN(F_ArraySet2D);
ARRAY_BUILTIN(F_ArraySet2DPre);
ARRAY_BUILTIN(F_ArraySet2DPost);
ARRAY_BUILTIN(F_ArrayEquals);
ARRAY_BUILTIN(F_ArrayCreate);
ARRAY_BUILTIN(F_NewTSLArray);
ARRAY_BUILTIN(F_ArrayCopy);

ARRAY_BUILTIN(F_Real);
ARRAY_BUILTIN(F_Bool);
ARRAY_BUILTIN(F_Int64);
ARRAY_BUILTIN(F_Ptr);

#undef ARRAY_BUILTIN

// Direct form of array_set for compiled code: the same checks and store.
void ArraySet(ScriptValue* array, int index, ScriptValue* value);

// Registers is_bool .. is_infinity and typeof.
void RegisterTypeTestFunctions();
// Registers array_length_1d .. array_copy.
void RegisterArrayFunctions();
// Registers real, bool, string, int64 and ptr.
void RegisterConversionFunctions();

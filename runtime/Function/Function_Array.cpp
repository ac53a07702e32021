#include "runtime/Function/Function_Array.h"

#include <algorithm>
#include <cmath>

#include "runtime/Base/Value.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_String.h"
#include "runtime/Support/Error.h"

namespace {

// ----- element access built-ins ---------------------------------------------

// What one read or write built-in checks and how it reports.
struct ArrayAccess {
  int requiredArgs;
  bool rowAndColumn;          // the _2D forms: index = row * 32000 + column
  const char* countMessage;   // wrong count, or an array without record
  const char* notArrayMessage;
  const char* rangeMessage;   // with row, column, row count, row length
};

constexpr ArrayAccess kArrayGet = {2, false, "array_get :: takes 2 arguments",
                                   "array_get :: argument 0 is not an array",
                                   "array_get :: Index [%d,%d] out of range [%d,%d]"};
constexpr ArrayAccess kArraySet = {3, false, "array_set :: takes 3 arguments",
                                   "array_set :: argument 0 is not an array",
                                   "array_set :: variable Index [%d,%d] out of range [%d,%d]"};
constexpr ArrayAccess kArraySetPre = {3, false, "array_set :: takes 3 arguments",
                                      "array_set :: argument 0 is not an array",
                                      "array_set_pre :: variable Index [%d,%d] out of range [%d,%d]"};
constexpr ArrayAccess kArraySetPost = {3, false, "array_set :: takes 3 arguments",
                                       "array_set :: argument 0 is not an array",
                                       "array_set_post :: variable Index [%d,%d] out of range [%d,%d]"};
constexpr ArrayAccess kArrayGet2D = {3, true, "array_get_2D :: takes 3 arguments",
                                     "array_get_2D :: argument 0 is not an array",
                                     "array_get_2d :: variable Index [%d,%d] out of range [%d,%d]"};
// The plain 2-D write has always named array_set_post in its range message.
constexpr ArrayAccess kArraySet2D = {4, true, "array_set_2d :: takes 4 arguments",
                                     "array_set_2d :: argument 0 is not an array",
                                     "array_set_post :: variable Index [%d,%d] out of range [%d,%d]"};
constexpr ArrayAccess kArraySet2DPre = {4, true, "array_set_2d :: takes 4 arguments",
                                        "array_set_2d :: argument 0 is not an array",
                                        "array_set_2d_pre :: variable Index [%d,%d] out of range [%d,%d]"};
constexpr ArrayAccess kArraySet2DPost = {4, true, "array_set_2d :: takes 4 arguments",
                                         "array_set_2d :: argument 0 is not an array",
                                         "array_set_2d_post :: variable Index [%d,%d] out of range [%d,%d]"};

// What a write built-in gives back.
enum class WriteResult { Nothing, WrittenValue, OldValue };

bool IsArray(const ScriptValue& value) { return value.Kind() == KIND_ARRAY; }

// Checks the argument count and argument 0. With a wrong count the message
// still follows argument 0's kind; without any argument there is no kind to
// look at and the count message is given.
bool AccessAllowed(const ArrayAccess& access, int argc, ScriptValue* args) {
  const bool firstIsArray = argc > 0 && IsArray(args[0]);
  if (argc != access.requiredArgs) {
    ReportScriptError("%s", (argc == 0 || firstIsArray) ? access.countMessage : access.notArrayMessage);
    return false;
  }
  if (!firstIsArray) {
    ReportScriptError("%s", access.notArrayMessage);
    return false;
  }
  if (args[0].array == nullptr) {
    ReportScriptError("%s", access.countMessage);
    return false;
  }
  return true;
}

// The 2-D index is combined in 32-bit arithmetic, wrapping as it always has;
// a wrapped index still goes through the element routines' checks.
int ElementIndex(const ArrayAccess& access, ScriptValue* args) {
  const int32_t first = KVGI32(args, 1);
  if (!access.rowAndColumn) return first;
  const int32_t column = KVGI32(args, 2);
  return int32_t(uint32_t(first) * uint32_t(ARRAY_ROW_STRIDE) + uint32_t(column));
}

// Reports the access that just failed, once: the record is cleared so that
// the next built-in does not report it again.
void ReportFailedAccess(const char* rangeMessage) {
  if (!ArrayIndexError.pending) return;
  ArrayIndexError.pending = false;
  ReportScriptError(rangeMessage, ArrayIndexError.row, ArrayIndexError.column, ArrayIndexError.rowCount,
                    ArrayIndexError.rowLength);
}

void ReadElement(const ArrayAccess& access, ScriptValue& result, int argc, ScriptValue* args) {
  if (!AccessAllowed(access, argc, args)) return;
  const int index = ElementIndex(access, args);
  ArrayIndexError.pending = false;
  ReadVariableSlot(result, args[0], index);
  ReportFailedAccess(access.rangeMessage);
}

// A _post write reports a failed read of the old element and then writes
// anyway, which grows the array.
void WriteElement(const ArrayAccess& access, WriteResult give, ScriptValue& result, int argc, ScriptValue* args) {
  if (!AccessAllowed(access, argc, args)) return;
  const int index = ElementIndex(access, args);
  const ScriptValue& value = args[access.requiredArgs - 1];
  ArrayIndexError.pending = false;
  if (give == WriteResult::OldValue) {
    ReadVariableSlot(result, args[0], index);
    ReportFailedAccess(access.rangeMessage);
    SetArrayElementValue(args[0], value, index);
    return;
  }
  SetArrayElementValue(args[0], value, index);
  ReportFailedAccess(access.rangeMessage);
  if (give == WriteResult::WrittenValue) CopyValue(result, value);
}

// ----- whole-array built-ins ------------------------------------------------

bool RowsEqual(const ArrayRow& a, const ArrayRow& b) {
  if (a.length != b.length) return false;
  for (int32_t i = 0; i < a.length; ++i) {
    if (CompareValues(a.elements[i], b.elements[i], ComparisonEpsilon, false) != 0) return false;
  }
  return true;
}

// Arrays without record count as arrays without rows.
bool ArraysEqual(const ScriptValue& a, const ScriptValue& b) {
  const int32_t rows = ArrayRowCount(a);
  if (rows != ArrayRowCount(b)) return false;
  for (int32_t r = 0; r < rows; ++r) {
    if (!RowsEqual(a.array->rows[r], b.array->rows[r])) return false;
  }
  return true;
}

// Copies one existing source element; missing ones are skipped and the
// destination grows as needed. A destination index past the 32-bit range
// addresses nothing.
void CopyOneElement(ScriptValue& dest, int64_t destIndex, const ScriptValue& src, int64_t srcIndex) {
  if (destIndex > INT32_MAX) return;
  const ScriptValue* element = GetArrayElementPointer(src, int(srcIndex));
  if (element) SetArrayElementValue(dest, *element, int(destIndex));
}

// Copies src[srcIndex + k] to dest[destIndex + k] for k below length. Only
// source indices from 0 up to the end of the source's last row can exist, so
// the loop is held to them. Within one array the direction is chosen so that
// each source element is read before anything overwrites it (last to first,
// as the copy always ran, unless the destination lies before the source).
void CopyElementRange(ScriptValue& dest, int64_t destIndex, const ScriptValue& src, int64_t srcIndex,
                      int64_t length) {
  const int64_t sourceEnd = int64_t(ArrayRowCount(src)) * ARRAY_ROW_STRIDE;
  const int64_t first = std::max<int64_t>(0, -srcIndex);
  const int64_t last = std::min<int64_t>(length, sourceEnd - srcIndex) - 1;
  if (first > last) return;
  const bool sameRecord = dest.Kind() == KIND_ARRAY && dest.array != nullptr && dest.array == src.array;
  if (sameRecord && destIndex < srcIndex) {
    for (int64_t k = first; k <= last; ++k) CopyOneElement(dest, destIndex + k, src, srcIndex + k);
  } else {
    for (int64_t k = last; k >= first; --k) CopyOneElement(dest, destIndex + k, src, srcIndex + k);
  }
}

void ReturnKindTest(ScriptValue& result, ScriptValue* args, ValueKind kind) {
  AssignValueReal(result, args[0].kind == uint32_t(kind) ? 1.0 : 0.0);
}

// The argument read as a number with errors only recorded, so that a probe of
// a text gives 0 instead of ending the game.
double ProbeReal(ScriptValue* args) {
  ErrorSuppressionScope probe;
  return KVGR(args, 0);
}

}  // namespace

// ----- type tests -----------------------------------------------------------

void F_IsBool(ScriptValue& r, CInstance*, CInstance*, int32_t, ScriptValue* a) { ReturnKindTest(r, a, KIND_BOOL); }
void F_IsReal(ScriptValue& r, CInstance*, CInstance*, int32_t, ScriptValue* a) { ReturnKindTest(r, a, KIND_REAL); }
void F_IsString(ScriptValue& r, CInstance*, CInstance*, int32_t, ScriptValue* a) { ReturnKindTest(r, a, KIND_STRING); }
void F_IsArray(ScriptValue& r, CInstance*, CInstance*, int32_t, ScriptValue* a) { ReturnKindTest(r, a, KIND_ARRAY); }
void F_IsUndefined(ScriptValue& r, CInstance*, CInstance*, int32_t, ScriptValue* a) {
  ReturnKindTest(r, a, KIND_UNDEFINED);
}
void F_IsInt32(ScriptValue& r, CInstance*, CInstance*, int32_t, ScriptValue* a) { ReturnKindTest(r, a, KIND_INT32); }
void F_IsInt64(ScriptValue& r, CInstance*, CInstance*, int32_t, ScriptValue* a) { ReturnKindTest(r, a, KIND_INT64); }
void F_IsPtr(ScriptValue& r, CInstance*, CInstance*, int32_t, ScriptValue* a) { ReturnKindTest(r, a, KIND_PTR); }
void F_IsVec3(ScriptValue& r, CInstance*, CInstance*, int32_t, ScriptValue* a) { ReturnKindTest(r, a, KIND_VEC3); }
void F_IsVec4(ScriptValue& r, CInstance*, CInstance*, int32_t, ScriptValue* a) { ReturnKindTest(r, a, KIND_VEC4); }
void F_IsMatrix(ScriptValue& r, CInstance*, CInstance*, int32_t, ScriptValue* a) { ReturnKindTest(r, a, KIND_MATRIX); }

void F_IsNaN(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, std::isnan(ProbeReal(args)) ? 1.0 : 0.0);
}

void F_IsInfinity(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, std::isinf(ProbeReal(args)) ? 1.0 : 0.0);
}

void F_TypeOf(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueString(result, ValueKindName(args[0]));
}

// ----- measuring ------------------------------------------------------------

void F_ArrayLength1D(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, ArrayRowLength(args[0], 0));
}

void F_ArrayLength2D(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, ArrayRowLength(args[0], KVGI32(args, 1)));
}

void F_ArrayHeight2D(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  AssignValueReal(result, argc == 1 ? ArrayRowCount(args[0]) : 0);
}

// ----- element access -------------------------------------------------------

void F_ArrayGet(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  ReadElement(kArrayGet, result, argc, args);
}

void F_ArraySet(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  WriteElement(kArraySet, WriteResult::Nothing, result, argc, args);
}

void F_ArraySetPre(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  WriteElement(kArraySetPre, WriteResult::WrittenValue, result, argc, args);
}

void F_ArraySetPost(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  WriteElement(kArraySetPost, WriteResult::OldValue, result, argc, args);
}

void F_ArrayGet2D(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  ReadElement(kArrayGet2D, result, argc, args);
}

void F_ArraySet2D(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  WriteElement(kArraySet2D, WriteResult::Nothing, result, argc, args);
}

void F_ArraySet2DPre(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  WriteElement(kArraySet2DPre, WriteResult::WrittenValue, result, argc, args);
}

void F_ArraySet2DPost(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  WriteElement(kArraySet2DPost, WriteResult::OldValue, result, argc, args);
}

void ArraySet(ScriptValue* array, int index, ScriptValue* value) {
  if (!IsArray(*array)) {
    ReportScriptError("%s", kArraySet.notArrayMessage);
    return;
  }
  if (array->array == nullptr) {
    ReportScriptError("%s", kArraySet.countMessage);
    return;
  }
  ArrayIndexError.pending = false;
  SetArrayElementValue(*array, *value, index);
  ReportFailedAccess(kArraySet.rangeMessage);
}

// ----- whole arrays ---------------------------------------------------------

void F_ArrayEquals(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  AssignValueBool(result, false);
  if (argc != 2) {
    ReportScriptError("%s", "array_equals :: takes 2 arguments");
    return;
  }
  if (!IsArray(args[0])) {
    ReportScriptError("%s", "array_equals :: argument 0 is not an array");
    return;
  }
  if (!IsArray(args[1])) {
    ReportScriptError("%s", "array_equals :: argument 1 is not an array");
    return;
  }
  AssignValueBool(result, ArraysEqual(args[0], args[1]));
}

// One row of n elements, each a copy of the second argument (an array value
// is shared by all of them), or KIND_REAL 0 without one.
void F_ArrayCreate(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  const int32_t n = argc > 0 ? KVGI32(args, 0) : 0;
  AssignNewArray(result);
  if (n <= 0) return;
  GrowSharedArray(result.array, 0, n - 1);
  if (argc < 2) return;
  ScriptValue* elements = result.array->rows[0].elements;
  for (int32_t i = n - 1; i >= 0; --i) CopyValue(elements[i], args[1]);
}

void F_ArrayCopy(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc != 5) {
    ReportScriptError("%s", "array_copy :: takes 5 arguments");
    return;
  }
  if (!IsArray(args[0])) {
    ReportScriptError("%s", "array_copy :: argument 0 is not an array");
    return;
  }
  if (!IsArray(args[2])) {
    ReportScriptError("%s", "array_copy :: argument 2 is not an array");
    return;
  }
  const int32_t destIndex = KVGI32(args, 1);
  const int32_t srcIndex = KVGI32(args, 3);
  const int32_t length = KVGI32(args, 4);
  CopyElementRange(args[0], destIndex, args[2], srcIndex, length);
}

// ----- conversions ----------------------------------------------------------

void F_Real(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const ScriptValue& value = args[0];
  AssignValueReal(result, value.Kind() == KIND_REAL ? value.real : ValueToReal(value));
}

void F_Bool(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueBool(result, ValueToBool(args[0]));
}

void F_Int64(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueInt64(result, ValueToInt64(args[0]));
}

// The pointer value does not own what it points to.
void F_Ptr(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const uintptr_t word = ValueToPointer(args[0]);
  FreeValue(result);
  result = MakePointerValue(reinterpret_cast<void*>(word));
}

// ----- registration ---------------------------------------------------------

void RegisterTypeTestFunctions() {
  AddBuiltinFunction("is_bool", F_IsBool, 1, 0);
  AddBuiltinFunction("is_real", F_IsReal, 1, 0);
  AddBuiltinFunction("is_string", F_IsString, 1, 0);
  AddBuiltinFunction("is_array", F_IsArray, 1, 0);
  AddBuiltinFunction("is_undefined", F_IsUndefined, 1, 0);
  AddBuiltinFunction("is_int32", F_IsInt32, 1, 0);
  AddBuiltinFunction("is_int64", F_IsInt64, 1, 0);
  AddBuiltinFunction("is_ptr", F_IsPtr, 1, 0);
  AddBuiltinFunction("is_vec3", F_IsVec3, 1, 0);
  AddBuiltinFunction("is_vec4", F_IsVec4, 1, 0);
  AddBuiltinFunction("is_matrix", F_IsMatrix, 1, 0);
  AddBuiltinFunction("is_nan", F_IsNaN, 1, 0);
  AddBuiltinFunction("is_infinity", F_IsInfinity, 1, 0);
  AddBuiltinFunction("typeof", F_TypeOf, 1, 0);
}

void RegisterArrayFunctions() {
  AddBuiltinFunction("array_length_1d", F_ArrayLength1D, 1, 0);
  AddBuiltinFunction("array_length_2d", F_ArrayLength2D, 2, 0);
  AddBuiltinFunction("array_height_2d", F_ArrayHeight2D, 1, 0);
  AddBuiltinFunction("array_get", F_ArrayGet, 2, 0);
  AddBuiltinFunction("array_set", F_ArraySet, 3, 0);
  AddBuiltinFunction("array_set_pre", F_ArraySetPre, 3, 0);
  AddBuiltinFunction("array_set_post", F_ArraySetPost, 3, 0);
  // The registered counts of the 2-D forms are one short of what the
  // handlers require; calls do not check them.
  AddBuiltinFunction("array_get_2D", F_ArrayGet2D, 2, 0);
  AddBuiltinFunction("array_set_2D", F_ArraySet2D, 3, 0);
  AddBuiltinFunction("array_set_2D_pre", F_ArraySet2DPre, 3, 0);
  AddBuiltinFunction("array_set_2D_post", F_ArraySet2DPost, 3, 0);
  AddBuiltinFunction("array_equals", F_ArrayEquals, 2, 0);
  AddBuiltinFunction("array_create", F_ArrayCreate, -1, 0);
  AddBuiltinFunction("array_copy", F_ArrayCopy, 5, 0);
}

void RegisterConversionFunctions() {
  AddBuiltinFunction("real", F_Real, 1, 0);
  AddBuiltinFunction("bool", F_Bool, 1, 0);
  AddBuiltinFunction("string", F_String, 1, 0);
  AddBuiltinFunction("int64", F_Int64, 1, 0);
  AddBuiltinFunction("ptr", F_Ptr, 1, 0);
}

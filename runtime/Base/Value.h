// The script value: the one 16-byte type of every variable slot, array
// element, argument, result and constant of script code, with the shared
// string and two-dimensional array records it refers to.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

class KVObjectBase;
class CInstance;

enum ValueKind : uint32_t {
  KIND_REAL = 0,
  KIND_STRING = 1,
  KIND_ARRAY = 2,
  KIND_PTR = 3,
  KIND_VEC3 = 4,
  KIND_UNDEFINED = 5,
  KIND_OBJECT = 6,
  KIND_INT32 = 7,
  KIND_VEC4 = 8,
  KIND_MATRIX = 9,
  KIND_INT64 = 10,
  KIND_ACCESSOR = 11,
  KIND_NULL = 12,
  KIND_BOOL = 13,
  KIND_ITERATOR = 14,
  KIND_UNSET = 0x00FFFFFF,
};

// Every test of a kind looks at the low 24 bits of the kind word.
constexpr uint32_t KIND_MASK = 0x00FFFFFF;
// Flags bit 3: a KIND_PTR value owns (and on release destroys) its pointee.
constexpr uint32_t VALUE_FLAG_OWNS_POINTEE = 8;
// Flags bits 0-2: member attributes kept by the object runtime.
constexpr uint32_t VALUE_FLAG_ATTRIBUTES = 7;

// Element index = row * ARRAY_ROW_STRIDE + column; ARRAY_INDEX_NONE means the
// whole value.
constexpr int32_t ARRAY_ROW_STRIDE = 32000;
constexpr int32_t ARRAY_INDEX_NONE = INT32_MIN;

struct SharedString;
struct SharedArray;

// Base of every object that a KIND_PTR value may own: an owning value
// destroys it through this virtual destructor when released.
class ValuePointee {
 public:
  virtual ~ValuePointee() = default;
};

struct ScriptValue {
  union {
    double real;       // KIND_REAL, KIND_BOOL (0.0 / 1.0)
    int32_t int32;     // KIND_INT32 (low 4 bytes)
    int64_t int64;     // KIND_INT64
    uint32_t word;     // KIND_ITERATOR
    void* pointer;     // KIND_PTR (a ValuePointee* when it owns its pointee)
    SharedString* string;
    SharedArray* array;
    KVObjectBase* object;
  };
  uint32_t flags;
  uint32_t kind;

  ValueKind Kind() const { return ValueKind(kind & KIND_MASK); }
};
static_assert(sizeof(ScriptValue) == 16, "compiled code addresses slots at index * 16");

// Reference-counted text record; a string value never changes its record's
// text, every string operation makes a new record. `text` is a memory-manager
// block and may be null, which reads as the empty text.
struct SharedString {
  char* text;
  std::atomic<int32_t> refcount;
  int32_t length;  // byte length when the record was made
};

struct ArrayRow {
  int32_t length;
  int32_t capacity;       // values the block has room for; those past `length` are unused
  ScriptValue* elements;  // memory-manager block of `capacity` values, or null
};

// Reference-counted two-dimensional array: a table of rows of their own length.
struct SharedArray {
  std::atomic<int32_t> refcount;
  int32_t rowCapacity;  // rows the block has room for
  ArrayRow* rows;       // memory-manager block, null when there are no rows
  ScriptValue* owner;   // the value that may write in place; compared, never followed
  uint32_t visitEpoch;  // cycle guard of the text conversion
  int32_t rowCount;
};

// The last failed element access, for the caller to report. Filled by the
// element routines, never cleared by them.
struct ArrayIndexErrorRecord {
  bool pending;
  int32_t row;
  int32_t column;
  int32_t rowCount;   // 0 when there is no record
  int32_t rowLength;  // -1 when the row does not exist
};
extern ArrayIndexErrorRecord ArrayIndexError;

// The argument list compiled code builds for a script call.
struct ArgumentBlock {
  int32_t count;
  ScriptValue** pointers;
};

// ---------------------------------------------------------------------------
// Kind tests

// Kinds 1 to 4 (string, array, pointer, vec3) must be released before the
// value is overwritten.
inline bool ValueNeedsRelease(const ScriptValue& value) {
  return ((value.kind & KIND_MASK) - 1u) < 4u;
}

inline bool ValueIsNumber(const ScriptValue& value) {
  const uint32_t kind = value.kind & KIND_MASK;
  return kind == KIND_REAL || kind == KIND_INT32 || kind == KIND_INT64 || kind == KIND_BOOL;
}

// ---------------------------------------------------------------------------
// Release, copy and initialisation

// Releases what the value owns; kind and flags are left for the caller to
// overwrite.
void ReleaseOwnedContent(ScriptValue& value);
inline void FreeValue(ScriptValue& value) {
  if (ValueNeedsRelease(value)) ReleaseOwnedContent(value);
}

// Kinds whose copy is the plain 16 bytes: no reference to add, no barrier.
constexpr uint32_t PLAIN_COPY_KINDS =
    (1u << KIND_REAL) | (1u << KIND_PTR) | (1u << KIND_UNDEFINED) | (1u << KIND_INT32) |
    (1u << KIND_INT64) | (1u << KIND_NULL) | (1u << KIND_BOOL) | (1u << KIND_ITERATOR);
inline bool ValueHasPlainCopy(const ScriptValue& value) {
  const uint32_t kind = value.kind & KIND_MASK;
  return kind < 32 && ((PLAIN_COPY_KINDS >> kind) & 1u) != 0;
}

// The copy of a value never owns a pointee: only the value that was given
// ownership destroys it.
inline void CopyPlainValue(ScriptValue& target, const ScriptValue& source) {
  target.int64 = source.int64;
  target.flags = source.flags & ~VALUE_FLAG_OWNS_POINTEE;
  target.kind = source.kind;
}

ScriptValue& CopyValueSlow(ScriptValue& target, const ScriptValue& source);
void CopyConstructValueSlow(ScriptValue* target, const ScriptValue& source);

// Assignment: releases the target's old content, then copies.
inline ScriptValue& CopyValue(ScriptValue& target, const ScriptValue& source) {
  if (&target == &source) return target;
  if (ValueHasPlainCopy(source) && !ValueNeedsRelease(target)) {
    CopyPlainValue(target, source);
    return target;
  }
  return CopyValueSlow(target, source);
}

// Copy into storage that holds no value yet (nothing is released).
inline void CopyConstructValue(ScriptValue* target, const ScriptValue& source) {
  if (ValueHasPlainCopy(source)) {
    CopyPlainValue(*target, source);
    return;
  }
  CopyConstructValueSlow(target, source);
}

inline void InitValueUnset(ScriptValue& value) {
  value.int64 = 0;
  value.flags = 0;
  value.kind = KIND_UNSET;
}

void CopyArgumentValues(ArgumentBlock& block, int count, ScriptValue* const* sources,
                        ScriptValue* storage, ScriptValue** pointers);

// Value makers for temporaries and fresh storage (nothing is released).
inline ScriptValue MakeRealValue(double real) {
  ScriptValue value;
  value.real = real;
  value.flags = 0;
  value.kind = KIND_REAL;
  return value;
}
inline ScriptValue MakeBoolValue(bool truth) {
  ScriptValue value = MakeRealValue(truth ? 1.0 : 0.0);
  value.kind = KIND_BOOL;
  return value;
}
inline ScriptValue MakeInt32Value(int32_t number) {
  ScriptValue value;
  value.int64 = 0;
  value.int32 = number;
  value.flags = 0;
  value.kind = KIND_INT32;
  return value;
}
inline ScriptValue MakeInt64Value(int64_t number) {
  ScriptValue value;
  value.int64 = number;
  value.flags = 0;
  value.kind = KIND_INT64;
  return value;
}
inline ScriptValue MakeUndefinedValue() {
  ScriptValue value;
  value.int64 = 0;
  value.flags = 0;
  value.kind = KIND_UNDEFINED;
  return value;
}
inline ScriptValue MakeUnsetValue() {
  ScriptValue value;
  InitValueUnset(value);
  return value;
}
// A pointer value; an owned pointee is destroyed when the value is released.
inline ScriptValue MakePointerValue(void* pointer) {
  ScriptValue value;
  value.pointer = pointer;
  value.flags = 0;
  value.kind = KIND_PTR;
  return value;
}
inline ScriptValue MakeOwnedPointerValue(ValuePointee* pointee) {
  ScriptValue value = MakePointerValue(pointee);
  value.flags = VALUE_FLAG_OWNS_POINTEE;
  return value;
}
// Object values are not counted; storing one into a value calls the
// collector's write barrier (use CopyValue / CopyConstructValue for that).
inline ScriptValue MakeObjectValue(KVObjectBase* object) {
  ScriptValue value;
  value.object = object;
  value.flags = 0;
  value.kind = KIND_OBJECT;
  return value;
}

// Overwrite a value with a number (its old content released first).
inline void AssignValueReal(ScriptValue& value, double real) {
  FreeValue(value);
  value = MakeRealValue(real);
}
inline void AssignValueBool(ScriptValue& value, bool truth) {
  FreeValue(value);
  value = MakeBoolValue(truth);
}
inline void AssignValueInt32(ScriptValue& value, int32_t number) {
  FreeValue(value);
  value = MakeInt32Value(number);
}
inline void AssignValueInt64(ScriptValue& value, int64_t number) {
  FreeValue(value);
  value = MakeInt64Value(number);
}
inline void AssignValueUndefined(ScriptValue& value) {
  FreeValue(value);
  value = MakeUndefinedValue();
}

// ---------------------------------------------------------------------------
// Strings

SharedString* SharedString_Create(const char* text);
// Record with an uninitialised text block of n + 1 bytes for the caller to fill.
SharedString* SharedString_CreateWithLength(int n);
inline void AddRefSharedString(SharedString* record) {
  if (record) record->refcount.fetch_add(1, std::memory_order_relaxed);
}
// Drops one reference; frees text and record at zero. Null is ignored.
void UnrefSharedString(SharedString* record);

// Releases the old content, then makes a string value holding a copy of text.
void AssignValueString(ScriptValue& value, const char* text);
// Makes a string value without releasing anything or touching the flags.
void SetValueString(ScriptValue& value, const char* text);
// Releases the old content, then makes a string value that takes over one
// reference of `record` (which may be null). Flags 0.
void AssignValueSharedString(ScriptValue& value, SharedString* record);
// The text of a KIND_STRING value; null for other kinds or a null record.
inline const char* GetValueString(const ScriptValue& value) {
  if (value.Kind() != KIND_STRING || value.string == nullptr) return nullptr;
  return value.string->text;
}
// Copy in a new memory-manager block; null gives null.
char* DuplicateString(const char* text);
// a followed by b in a new memory-manager block; a null side is skipped; null
// when both are null.
char* ConcatStrings(const char* a, const char* b);

// ---------------------------------------------------------------------------
// Arrays and slots

inline int32_t ArrayIndexRow(int32_t index) { return index / ARRAY_ROW_STRIDE; }
inline int32_t ArrayIndexColumn(int32_t index) { return index % ARRAY_ROW_STRIDE; }
inline int32_t MakeArrayIndex(int32_t row, int32_t column) {
  return row * ARRAY_ROW_STRIDE + column;
}

inline void AddRefSharedArray(SharedArray* record) {
  if (record) record->refcount.fetch_add(1, std::memory_order_relaxed);
}
// Drops one reference held by `holder`; frees the record and its elements at
// zero. Null is ignored.
void UnrefSharedArray(SharedArray* record, const ScriptValue* holder);

SharedArray* NewSharedArray(ScriptValue* owner);
// Releases what the value held; it becomes a new empty array that it owns.
void AssignNewArray(ScriptValue& value);
// The same, filled with one row of the numbers.
void AssignRealArray(ScriptValue& value, int32_t count, const double* numbers);
// Private copy for a writer; the writer's reference moves from source to copy.
SharedArray* CloneSharedArray(SharedArray* source, ScriptValue* writer);
// Grows the array to hold [row, column] (never shrinks). Returns the element
// or null when row or column is negative.
ScriptValue* GrowSharedArray(SharedArray* array, int32_t row, int32_t column);
// Gives a record without rows room for exactly `rowCount` empty rows.
void AllocateArrayRows(SharedArray* array, int32_t rowCount);
// Gives an empty row exactly `length` cleared elements (KIND_REAL 0).
void AllocateArrayRowElements(ArrayRow& row, int32_t length);

// Element ready to be overwritten: makes the value an array, copies a shared
// array for this writer and grows as needed. Null for a negative row/column.
ScriptValue* GetArrayElementForWrite(ScriptValue& value, int index);
// An existing element or null ("ARRAY argument is unset" for an unset value).
ScriptValue* GetArrayElementPointer(const ScriptValue& value, int index);
// An existing element for reading, reporting a missing array or element.
ScriptValue* ReadArrayElement(ScriptValue& value, int index);
// Stores a copy of element into target's array record in place (no copy on
// write); fills ArrayIndexError when the index addresses no element.
void SetArrayElementValue(ScriptValue& target, const ScriptValue& element, int index);
bool ReadVariableSlot(ScriptValue& result, ScriptValue& slot, int index);
void WriteVariableSlot(ScriptValue& slot, const ScriptValue& value, int index);

// Array shape helpers for the array built-ins (no errors).
inline int32_t ArrayRowCount(const ScriptValue& value) {
  return (value.Kind() == KIND_ARRAY && value.array) ? value.array->rowCount : 0;
}
inline int32_t ArrayRowLength(const ScriptValue& value, int32_t row) {
  if (value.Kind() != KIND_ARRAY || value.array == nullptr) return 0;
  if (row < 0 || row >= value.array->rowCount) return 0;
  return value.array->rows[row].length;
}

// ---------------------------------------------------------------------------
// Value-release lock: every drop of a string or array reference runs under
// it, on the main thread and on the collector's thread. Created on first use.

void ValueReleaseLock_Create();
void MemoryManagerMutex_Lock();
void MemoryManagerMutex_Unlock();

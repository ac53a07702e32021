// Release, copy and element access of script values. Strings and arrays are
// shared by reference count so that assignment never copies text or
// elements; an array is copied only when a value that does not own it
// writes to it while it is shared.
#include "runtime/Base/Value.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/Mutex.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/Support/Error.h"

ArrayIndexErrorRecord ArrayIndexError = {false, 0, 0, 0, -1};

// ---------------------------------------------------------------------------
// Value-release lock

namespace {

// Never destroyed: values are still released by static destructors at exit.
Mutex& ValueReleaseMutex() {
  static Mutex* const lock = new Mutex("MemoryManagerMutex");
  return *lock;
}

// Drops one reference under the value-release lock; true when it was the
// last one. The count itself is atomic because the collector's thread drops
// references too.
bool DropReference(std::atomic<int32_t>& refcount) {
  MemoryManagerMutex_Lock();
  const bool last = refcount.fetch_sub(1, std::memory_order_acq_rel) <= 1;
  MemoryManagerMutex_Unlock();
  return last;
}

void ClearElement(ScriptValue& element) {
  FreeValue(element);
  element.int64 = 0;
  element.flags = 0;
  element.kind = KIND_UNDEFINED;
}

void DestroySharedArray(SharedArray* array) {
  for (int32_t row = 0; row < array->rowCount; ++row) {
    ArrayRow& line = array->rows[row];
    for (int32_t column = 0; column < line.length; ++column) ClearElement(line.elements[column]);
    MEM_FREE(line.elements);
  }
  MEM_FREE(array->rows);
  array->~SharedArray();
  MEM_FREE(array);
}

// Copies source's payload into target by the per-kind rule; target's kind
// and flags are already set. Adds the references the copy holds.
void CopyPayload(ScriptValue& target, const ScriptValue& source) {
  switch (source.Kind()) {
    case KIND_REAL:
    case KIND_INT64:
    case KIND_BOOL:
    case KIND_PTR:
    case KIND_INT32:
    case KIND_ITERATOR:
    case KIND_UNDEFINED:
    case KIND_NULL:
      target.int64 = source.int64;
      break;
    case KIND_STRING:
      target.string = source.string;
      AddRefSharedString(target.string);
      break;
    case KIND_ARRAY:
      target.array = source.array;
      if (target.array) {
        AddRefSharedArray(target.array);
        // Rule: a value read or copied from becomes the owner of an ownerless array.
        if (target.array->owner == nullptr) target.array->owner = const_cast<ScriptValue*>(&source);
      }
      break;
    case KIND_OBJECT:
      target.object = source.object;
      if (target.object) WriteBarrier(CurrentGCOwner(), target.object);
      break;
    default:
      target.int64 = 0;  // kinds without payload carry only kind and flags
      break;
  }
}

void SetArrayValue(ScriptValue& value, SharedArray* array) {
  value.array = array;
  value.flags = 0;
  value.kind = KIND_ARRAY;
}

}  // namespace

void ValueReleaseLock_Create() { ValueReleaseMutex(); }
void MemoryManagerMutex_Lock() { ValueReleaseMutex().Lock(); }
void MemoryManagerMutex_Unlock() { ValueReleaseMutex().Unlock(); }

// ---------------------------------------------------------------------------
// Release and copy

void ReleaseOwnedContent(ScriptValue& value) {
  switch (value.Kind()) {
    case KIND_STRING:
      UnrefSharedString(value.string);
      value.string = nullptr;
      break;
    case KIND_ARRAY:
      if (value.array) {
        UnrefSharedArray(value.array, &value);
        value.array = nullptr;
      }
      break;
    case KIND_PTR:
      if ((value.flags & VALUE_FLAG_OWNS_POINTEE) && value.pointer) {
        ValuePointee* pointee = static_cast<ValuePointee*>(value.pointer);
        value.pointer = nullptr;
        value.flags &= ~VALUE_FLAG_OWNS_POINTEE;
        delete pointee;
      }
      break;
    default:
      break;
  }
}

ScriptValue& CopyValueSlow(ScriptValue& target, const ScriptValue& source) {
  if (&target == &source) return target;
  // Build the copy (with its references) before releasing the target: the
  // source may live inside what the target releases (an element of the
  // target's own array) or share the target's record.
  ScriptValue copy;
  copy.flags = source.flags & ~VALUE_FLAG_OWNS_POINTEE;
  copy.kind = source.kind;
  CopyPayload(copy, source);
  FreeValue(target);
  target = copy;
  return target;
}

void CopyConstructValueSlow(ScriptValue* target, const ScriptValue& source) {
  ScriptValue copy;
  copy.flags = source.flags & ~VALUE_FLAG_OWNS_POINTEE;
  copy.kind = source.kind;
  CopyPayload(copy, source);
  *target = copy;
}

void CopyArgumentValues(ArgumentBlock& block, int count, ScriptValue* const* sources,
                        ScriptValue* storage, ScriptValue** pointers) {
  block.count = count;
  block.pointers = pointers;
  for (int i = 0; i < count; ++i) {
    CopyConstructValue(&storage[i], *sources[i]);
    pointers[i] = &storage[i];
  }
}

// ---------------------------------------------------------------------------
// Strings

char* DuplicateString(const char* text) {
  if (text == nullptr) return nullptr;
  const size_t length = strlen(text);
  char* copy = static_cast<char*>(MEM_ALLOC(uint32_t(length + 1), false));
  memcpy(copy, text, length + 1);
  return copy;
}

char* ConcatStrings(const char* a, const char* b) {
  if (a == nullptr) return DuplicateString(b);
  if (b == nullptr) return DuplicateString(a);
  const size_t lengthA = strlen(a);
  const size_t lengthB = strlen(b);
  char* joined = static_cast<char*>(MEM_ALLOC(uint32_t(lengthA + lengthB + 1), false));
  memcpy(joined, a, lengthA);
  memcpy(joined + lengthA, b, lengthB + 1);
  return joined;
}

SharedString* SharedString_Create(const char* text) {
  SharedString* record = new SharedString;
  record->text = DuplicateString(text);
  record->refcount.store(1, std::memory_order_relaxed);
  record->length = text ? int32_t(strlen(text)) : 0;
  return record;
}

SharedString* SharedString_CreateWithLength(int n) {
  if (n < 0) n = 0;
  SharedString* record = new SharedString;
  record->text = static_cast<char*>(MEM_ALLOC(uint32_t(n) + 1, false));
  record->text[n] = '\0';
  record->refcount.store(1, std::memory_order_relaxed);
  record->length = n;
  return record;
}

void UnrefSharedString(SharedString* record) {
  if (record == nullptr) return;
  if (!DropReference(record->refcount)) return;
  MEM_FREE(record->text);
  record->text = nullptr;
  record->length = 0;
  delete record;
}

void AssignValueSharedString(ScriptValue& value, SharedString* record) {
  FreeValue(value);
  value.string = record;
  value.flags = 0;
  value.kind = KIND_STRING;
}

void AssignValueString(ScriptValue& value, const char* text) {
  // The new record is made first: text may belong to the value's old string.
  AssignValueSharedString(value, SharedString_Create(text));
}

void SetValueString(ScriptValue& value, const char* text) {
  value.string = SharedString_Create(text);
  value.kind = KIND_STRING;
}

// ---------------------------------------------------------------------------
// Array records

void AssignNewArray(ScriptValue& value) {
  FreeValue(value);
  SetArrayValue(value, NewSharedArray(&value));
}

void AssignRealArray(ScriptValue& value, int32_t count, const double* numbers) {
  AssignNewArray(value);
  if (count <= 0) return;
  GrowSharedArray(value.array, 0, count - 1);
  ScriptValue* elements = value.array->rows[0].elements;
  for (int32_t i = 0; i < count; ++i) elements[i] = MakeRealValue(numbers[i]);
}

SharedArray* NewSharedArray(ScriptValue* owner) {
  void* block = MEM_ALLOC(sizeof(SharedArray), true);
  SharedArray* array = new (block) SharedArray;
  array->refcount.store(1, std::memory_order_relaxed);
  array->rowCapacity = 0;
  array->rows = nullptr;
  array->owner = owner;
  array->visitEpoch = 0;
  array->rowCount = 0;
  return array;
}

void UnrefSharedArray(SharedArray* array, const ScriptValue* holder) {
  if (array == nullptr) return;
  MemoryManagerMutex_Lock();
  if (array->owner == holder) array->owner = nullptr;
  const bool last = array->refcount.fetch_sub(1, std::memory_order_acq_rel) <= 1;
  MemoryManagerMutex_Unlock();
  // Nothing refers to the record any more: its elements are released
  // outside the lock (each nested release takes it again).
  if (last) DestroySharedArray(array);
}

SharedArray* CloneSharedArray(SharedArray* source, ScriptValue* writer) {
  if (source == nullptr) return nullptr;
  SharedArray* copy = NewSharedArray(writer);
  if (source->rowCount > 0) {
    AllocateArrayRows(copy, source->rowCount);
    for (int32_t row = 0; row < source->rowCount; ++row) {
      const ArrayRow& from = source->rows[row];
      ArrayRow& to = copy->rows[row];
      if (from.length <= 0 || from.elements == nullptr) continue;
      AllocateArrayRowElements(to, from.length);
      // Nested arrays are shared, not copied.
      for (int32_t column = 0; column < from.length; ++column)
        CopyConstructValue(&to.elements[column], from.elements[column]);
    }
  }
  // The writer's reference moves from the source to the copy.
  UnrefSharedArray(source, writer);
  return copy;
}

namespace {

// Largest item count whose byte size the allocator takes (32-bit sizes).
int64_t MaxItemsFor(size_t itemSize) { return int64_t(0xFFFFFFDFull / itemSize); }

// Room for at least `needed` items in a block that has room for `capacity`:
// the block at least doubles, so that filling an array one
// element at a time costs amortised constant time per element. Sizes are
// computed in 64 bits: an index near the int32 limit must be refused, not
// wrap around to a small block. Answers null, leaving the block as it was,
// when the size does not fit the allocator or memory runs out; otherwise
// the new capacity is stored.
void* GrowBlock(void* block, int32_t* capacity, int64_t needed, size_t itemSize) {
  const int64_t limit = MaxItemsFor(itemSize);
  if (needed > limit) {
    ReportScriptError("Memory allocation failed: Attempting to allocate %llu bytes\n",
                      static_cast<unsigned long long>(uint64_t(needed) * itemSize));
    return nullptr;
  }
  const int64_t geometric = 2 * int64_t(*capacity);
  const int64_t grown = std::min(std::max({needed, geometric, int64_t(4)}), std::min(limit, int64_t(INT32_MAX)));
  // Not MEM_REALLOC: that clears the whole new tail, and the caller clears
  // only the places it starts to use, while they are still in the cache.
  void* result = MEM_ALLOC(uint32_t(grown * int64_t(itemSize)), false);
  if (result == nullptr) return nullptr;
  if (block != nullptr) {
    std::memcpy(result, block, size_t(*capacity) * itemSize);
    MEM_FREE(block);
  }
  *capacity = int32_t(grown);
  return result;
}

}  // namespace

void AllocateArrayRows(SharedArray* array, int32_t rowCount) {
  array->rows = static_cast<ArrayRow*>(MEM_ALLOC(uint32_t(rowCount) * sizeof(ArrayRow), true));
  array->rowCount = rowCount;
  array->rowCapacity = rowCount;
}

void AllocateArrayRowElements(ArrayRow& row, int32_t length) {
  row.elements = static_cast<ScriptValue*>(MEM_ALLOC(uint32_t(length) * sizeof(ScriptValue), true));
  row.length = length;
  row.capacity = length;
}

// Places between the old and the new length are cleared: zero bytes read as
// KIND_REAL 0, an empty row as a zero-length row.
ScriptValue* GrowSharedArray(SharedArray* array, int32_t row, int32_t column) {
  if (row < 0 || column < 0) return nullptr;
  if (row >= array->rowCount) {
    if (row >= array->rowCapacity) {
      void* rows = GrowBlock(array->rows, &array->rowCapacity, int64_t(row) + 1, sizeof(ArrayRow));
      if (rows == nullptr) return nullptr;
      array->rows = static_cast<ArrayRow*>(rows);
    }
    memset(&array->rows[array->rowCount], 0, size_t(row + 1 - array->rowCount) * sizeof(ArrayRow));
    array->rowCount = row + 1;
  }
  ArrayRow& line = array->rows[row];
  if (column >= line.length) {
    if (column >= line.capacity) {
      void* elements = GrowBlock(line.elements, &line.capacity, int64_t(column) + 1, sizeof(ScriptValue));
      if (elements == nullptr) return nullptr;
      line.elements = static_cast<ScriptValue*>(elements);
    }
    // Usually one place (an append): a loop beats a library call here.
    for (int32_t place = line.length; place <= column; ++place) line.elements[place] = MakeRealValue(0.0);
    line.length = column + 1;
  }
  return &line.elements[column];
}

namespace {

ScriptValue* ExistingElement(SharedArray* array, int32_t row, int32_t column) {
  if (array == nullptr || row < 0 || row >= array->rowCount) return nullptr;
  const ArrayRow& line = array->rows[row];
  if (column < 0 || column >= line.length) return nullptr;
  return &line.elements[column];
}

void RecordIndexError(const SharedArray* array, int32_t row, int32_t column) {
  ArrayIndexError.pending = true;
  ArrayIndexError.row = row;
  ArrayIndexError.column = column;
  ArrayIndexError.rowCount = array ? array->rowCount : 0;
  ArrayIndexError.rowLength = (array && row >= 0 && row < array->rowCount) ? array->rows[row].length : -1;
}

bool HoldsArrayRecord(const ScriptValue& value) {
  return value.Kind() == KIND_ARRAY && value.array != nullptr;
}

void TakeOwnershipIfOwnerless(ScriptValue& value) {
  if (value.array->owner == nullptr) value.array->owner = &value;
}

// Makes the value refer to an array record that it may write in place.
void PrepareArrayForWrite(ScriptValue& value) {
  if (!HoldsArrayRecord(value)) {
    AssignNewArray(value);
  } else if (value.array->owner != &value && value.array->refcount.load(std::memory_order_acquire) != 1) {
    value.array = CloneSharedArray(value.array, &value);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Element and slot access

ScriptValue* GetArrayElementForWrite(ScriptValue& value, int index) {
  PrepareArrayForWrite(value);
  return GrowSharedArray(value.array, ArrayIndexRow(index), ArrayIndexColumn(index));
}

ScriptValue* GetArrayElementPointer(const ScriptValue& value, int index) {
  if (value.Kind() == KIND_UNSET) {
    ReportScriptError("ARRAY argument is unset");
    return nullptr;
  }
  if (!HoldsArrayRecord(value)) return nullptr;
  return ExistingElement(value.array, ArrayIndexRow(index), ArrayIndexColumn(index));
}

ScriptValue* ReadArrayElement(ScriptValue& value, int index) {
  if (!HoldsArrayRecord(value)) {
    ReportScriptError("trying to index variable that is not an array");
    return nullptr;
  }
  TakeOwnershipIfOwnerless(value);
  const int32_t row = ArrayIndexRow(index);
  const int32_t column = ArrayIndexColumn(index);
  const SharedArray* array = value.array;
  if (row < 0 || row >= array->rowCount) {
    ReportScriptError("first index out of bounds request %d maximum size is %d", row, array->rowCount);
    return nullptr;
  }
  if (column < 0 || column >= array->rows[row].length) {
    ReportScriptError("second index out of bounds request %d,%d maximum size is %d", row, column, array->rowCount);
    return nullptr;
  }
  return &array->rows[row].elements[column];
}

void SetArrayElementValue(ScriptValue& target, const ScriptValue& element, int index) {
  if (!HoldsArrayRecord(target)) {
    AssignNewArray(target);
  }
  // Copy first: the element may live in this very array, whose row block the
  // growth below may move.
  ScriptValue copy;
  CopyConstructValue(&copy, element);
  const int32_t row = ArrayIndexRow(index);
  const int32_t column = ArrayIndexColumn(index);
  ScriptValue* slot = GrowSharedArray(target.array, row, column);
  if (slot == nullptr) {
    RecordIndexError(target.array, row, column);
    FreeValue(copy);
    return;
  }
  ClearElement(*slot);
  *slot = copy;
}

bool ReadVariableSlot(ScriptValue& result, ScriptValue& slot, int index) {
  if (HoldsArrayRecord(slot)) {
    TakeOwnershipIfOwnerless(slot);
    if (index == ARRAY_INDEX_NONE) {
      CopyValue(result, slot);
      return true;
    }
    const int32_t row = ArrayIndexRow(index);
    const int32_t column = ArrayIndexColumn(index);
    const ScriptValue* element = ExistingElement(slot.array, row, column);
    if (element == nullptr) {
      RecordIndexError(slot.array, row, column);
      AssignValueReal(result, 0.0);
      return false;
    }
    CopyValue(result, *element);
    return true;
  }
  if (index != ARRAY_INDEX_NONE) ReportScriptError("trying to index a variable which is not an array");
  CopyValue(result, slot);
  return true;
}

void WriteVariableSlot(ScriptValue& slot, const ScriptValue& value, int index) {
  if (index == ARRAY_INDEX_NONE) {
    CopyValue(slot, value);
    return;
  }
  if (slot.Kind() != KIND_ARRAY) {
    FreeValue(slot);
    SetArrayValue(slot, nullptr);
  }
  PrepareArrayForWrite(slot);
  TakeOwnershipIfOwnerless(slot);
  SetArrayElementValue(slot, value, index);
}

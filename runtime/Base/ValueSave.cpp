// Saved value records: the kind word, then the payload fields of that kind;
// an array is its row count and, per row, the length and each element as a
// complete record.
#include "runtime/Base/ValueSave.h"

#include <vector>

#include "runtime/Buffer/Buffer.h"
#include "runtime/Platform/MemoryManager.h"

namespace {

void WriteReal(IBuffer& buffer, double real) { buffer.Write(eBuffer_F64, MakeRealValue(real)); }
void WriteUInt64(IBuffer& buffer, int64_t bits) { buffer.Write(eBuffer_U64, MakeInt64Value(bits)); }

// Arrays on the path from the saved value to the element being written: an
// array that contains itself is cut there instead of recursing for ever.
using ArrayPath = std::vector<const SharedArray*>;

bool IsOnPath(const ArrayPath& path, const SharedArray* array) {
  for (const SharedArray* open : path)
    if (open == array) return true;
  return false;
}

void WriteValue(const ScriptValue& value, IBuffer& buffer, ArrayPath& path);

void WriteArray(const SharedArray* array, IBuffer& buffer, ArrayPath& path) {
  if (array == nullptr || IsOnPath(path, array) || int(path.size()) >= MAX_SAVED_ARRAY_DEPTH) {
    WriteInt32ToBuffer(buffer, 0);
    return;
  }
  path.push_back(array);
  WriteInt32ToBuffer(buffer, array->rowCount);
  for (int32_t row = 0; row < array->rowCount; ++row) {
    const ArrayRow& line = array->rows[row];
    WriteInt32ToBuffer(buffer, line.length);
    for (int32_t column = 0; column < line.length; ++column) WriteValue(line.elements[column], buffer, path);
  }
  path.pop_back();
}

void WriteValue(const ScriptValue& value, IBuffer& buffer, ArrayPath& path) {
  WriteInt32ToBuffer(buffer, int32_t(value.kind));
  switch (value.Kind()) {
    case KIND_REAL:
    case KIND_BOOL:
      WriteReal(buffer, value.real);
      break;
    case KIND_STRING: {
      const char* text = GetValueString(value);
      IBuffer_WriteString(buffer, text ? text : "");
      break;
    }
    case KIND_ARRAY:
      WriteArray(value.array, buffer, path);
      break;
    case KIND_PTR:
      WriteUInt64(buffer, int64_t(intptr_t(value.pointer)));
      break;
    case KIND_INT32:
      WriteInt32ToBuffer(buffer, value.int32);
      break;
    case KIND_INT64:
      WriteUInt64(buffer, value.int64);
      break;
    default:
      break;  // the kind alone
  }
}

// ---------------------------------------------------------------------------
// Reading

// Every saved record takes at least its 4-byte kind field, so a count of
// records can never exceed the bytes left divided by 4.
constexpr int64_t SMALLEST_RECORD_BYTES = 4;
// The most elements one row block of the memory manager can hold.
constexpr int64_t MAX_ROW_ELEMENTS = int64_t(UINT32_MAX / sizeof(ScriptValue));
constexpr int64_t MAX_ROWS = int64_t(UINT32_MAX / sizeof(ArrayRow));

bool ReadInt32(IBuffer& buffer, int32_t* number) {
  if (buffer.Read(eBuffer_S32, buffer.scratch) != kBufferOk) return false;
  *number = buffer.scratch.int32;  // buffer_s32 reads back as KIND_INT32
  return true;
}

bool ReadReal(IBuffer& buffer, double* real) {
  if (buffer.Read(eBuffer_F64, buffer.scratch) != kBufferOk) return false;
  *real = buffer.scratch.real;
  return true;
}

bool ReadUInt64(IBuffer& buffer, int64_t* bits) {
  if (buffer.Read(eBuffer_U64, buffer.scratch) != kBufferOk) return false;
  *bits = buffer.scratch.int64;  // buffer_u64 reads back as KIND_INT64
  return true;
}

// A count read from the buffer that what is left could actually hold.
bool ReadCount(IBuffer& buffer, int64_t limit, int32_t* count) {
  if (!ReadInt32(buffer, count)) return false;
  const int64_t fits = buffer.BytesLeft() / SMALLEST_RECORD_BYTES;
  return *count >= 0 && *count <= fits && *count <= limit;
}

bool IsLoadableKind(uint32_t kindWord) {
  switch (kindWord) {
    case KIND_REAL: case KIND_STRING: case KIND_ARRAY: case KIND_PTR: case KIND_VEC3:
    case KIND_UNDEFINED: case KIND_OBJECT: case KIND_INT32: case KIND_VEC4: case KIND_MATRIX:
    case KIND_INT64: case KIND_ACCESSOR: case KIND_NULL: case KIND_BOOL: case KIND_ITERATOR:
    case KIND_UNSET:
      return true;
    default:
      return false;  // unknown kinds, and any bits in the high byte
  }
}

bool ReadValue(ScriptValue& value, IBuffer& buffer, int depth);

bool ReadArray(ScriptValue& value, IBuffer& buffer, int depth) {
  value.array = NewSharedArray(&value);
  if (depth >= MAX_SAVED_ARRAY_DEPTH) return false;
  SharedArray* array = value.array;
  int32_t rowCount = 0;
  if (!ReadCount(buffer, MAX_ROWS, &rowCount)) return false;
  if (rowCount == 0) return true;
  AllocateArrayRows(array, rowCount);
  for (int32_t row = 0; row < rowCount; ++row) {
    int32_t length = 0;
    if (!ReadCount(buffer, MAX_ROW_ELEMENTS, &length)) return false;
    if (length == 0) continue;
    ArrayRow& line = array->rows[row];
    // Cleared elements are valid (KIND_REAL 0) if reading stops part-way.
    AllocateArrayRowElements(line, length);
    for (int32_t column = 0; column < length; ++column)
      if (!ReadValue(line.elements[column], buffer, depth + 1)) return false;
  }
  return true;
}

bool ReadValue(ScriptValue& value, IBuffer& buffer, int depth) {
  value = MakeUndefinedValue();
  int32_t kindWord = 0;
  if (!ReadInt32(buffer, &kindWord) || !IsLoadableKind(uint32_t(kindWord))) return false;
  value.kind = uint32_t(kindWord);
  switch (value.Kind()) {
    case KIND_REAL:
    case KIND_BOOL:
      return ReadReal(buffer, &value.real);
    case KIND_INT32: {
      int32_t number = 0;
      if (!ReadInt32(buffer, &number)) return false;
      value.int32 = number;
      return true;
    }
    case KIND_INT64:
      return ReadUInt64(buffer, &value.int64);
    case KIND_PTR: {
      // An address from a file points at nothing of this process.
      int64_t ignored = 0;
      return ReadUInt64(buffer, &ignored);
    }
    case KIND_STRING: {
      char* text = IBuffer_ReadString(buffer);
      SetValueString(value, text ? text : "");
      MEM_FREE(text);
      return text != nullptr;
    }
    case KIND_ARRAY:
      return ReadArray(value, buffer, depth);
    default:
      return true;  // the kind alone
  }
}

}  // namespace

void WriteInt32ToBuffer(IBuffer& buffer, int32_t number) {
  buffer.Write(eBuffer_S32, MakeRealValue(double(number)));
}

void WriteValueToBuffer(const ScriptValue& value, IBuffer& buffer) {
  ArrayPath path;
  WriteValue(value, buffer, path);
}

bool ReadArrayValue(ScriptValue& value, IBuffer& buffer) { return ReadValue(value, buffer, 0); }

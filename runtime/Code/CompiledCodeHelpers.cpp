#include "runtime/Code/CompiledCodeHelpers.h"

#include <cstdio>
#include <cstring>

#include "runtime/Base/Value.h"
#include "runtime/Buffer/IBuffer.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Variable/VariableAccess.h"

namespace {

// A chain longer than this is damaged (a frame left linked after its
// function returned); the walk stops rather than loop.
constexpr int32_t kMaxCallstackFrames = 100000;

void WriteFrameText(ScriptValue& element, const StackTraceFrame& frame) {
  const char* name = frame.name != nullptr ? frame.name : "";
  if (frame.line < 0) {
    AssignValueString(element, name);
    return;
  }
  const size_t length = std::strlen(name) + 16;
  char* text = static_cast<char*>(MEM_ALLOC(length, false));
  std::snprintf(text, length, "%s:%d", name, frame.line + 1);
  AssignValueString(element, text);
  MEM_FREE(text);
}

template <typename T>
T ReadItem(const uint8_t* item) {
  T number;
  std::memcpy(&number, item, sizeof(T));
  return number;
}

void WriteU32(IBuffer& writer, uint32_t number) {
  AssignValueReal(writer.scratch, double(number));
  writer.Write(eBuffer_U32, writer.scratch);
}

}  // namespace

void F_DebugGetCallstack(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  int32_t index = 0;
  for (const StackTraceFrame* frame = InnermostStackTraceFrame(); frame != nullptr && index < kMaxCallstackFrames;
       frame = frame->previous) {
    WriteFrameText(*GetArrayElementForWrite(result, index++), *frame);
  }
  // The closing element stays the number 0.
  AssignValueReal(*GetArrayElementForWrite(result, index), 0.0);
}

bool GetVariableChecked(int32_t target, int32_t id, int32_t arrayIndex, ScriptValue* value) {
  ArrayIndexError.pending = false;
  if (GetVariableOfTarget(target, id, arrayIndex, value)) return true;
  if (ArrayIndexError.pending) {
    ArrayIndexError.pending = false;
    ReportScriptError("Variable Index [%d,%d] out of range [%d,%d] - %d.%d(%d,%d)", ArrayIndexError.row,
                      ArrayIndexError.column, ArrayIndexError.rowCount, ArrayIndexError.rowLength, target, id, id,
                      arrayIndex);
  } else if (VariableNotFound) {
    ReportScriptError("Unable to find any instance for object index '%d' name '%s'", target,
                      GameObjectName(target));
  } else {
    ReportScriptError("Variable Get %d (%d, %d)", target, id, arrayIndex);
  }
  return false;
}

void SetValueSharedString(ScriptValue& value, SharedString* record) {
  AddRefSharedString(record);
  AssignValueSharedString(value, record);
}

const char* EmptyText() {
  static const char kEmpty[] = "";
  return kEmpty;
}

const uint8_t* StackItemToValue(ScriptValue& value, int32_t type, const uint8_t* item) {
  switch (type) {
    case STACK_ITEM_DOUBLE:
      value = MakeRealValue(ReadItem<double>(item));
      return item + sizeof(double);
    case STACK_ITEM_FLOAT:
      value = MakeRealValue(ReadItem<float>(item));
      return item + sizeof(float);
    case STACK_ITEM_INT32:
      value = MakeRealValue(ReadItem<int32_t>(item));
      return item + sizeof(int32_t);
    case STACK_ITEM_INT64:
      value = MakeRealValue(double(ReadItem<int64_t>(item)));
      return item + sizeof(int64_t);
    case STACK_ITEM_BOOL:
      value = MakeRealValue(ReadItem<int32_t>(item));
      value.kind = KIND_BOOL;
      return item + sizeof(int32_t);
    case STACK_ITEM_VALUE:
      std::memcpy(&value, item, sizeof(ScriptValue));
      return item + sizeof(ScriptValue);
    case STACK_ITEM_STRING:
      value.string = ReadItem<SharedString*>(item);
      value.flags = 0;
      value.kind = KIND_STRING;
      return item + sizeof(SharedString*);
    case STACK_ITEM_UNDEFINED:
      value = MakeUndefinedValue();
      return item;
    default:
      return item + sizeof(int32_t);
  }
}

void WriteRoomInstanceIds(IBuffer& writer, bool withInstances) {
  CRoom* room = CurrentRoom();
  if (!withInstances || room == nullptr) {
    WriteU32(writer, 0);
    return;
  }
  // The count is known before the ids are written, so it goes first and no
  // seek back over the buffer is needed.
  uint32_t count = 0;
  for (CInstance* instance = room->activeInstances.first; instance != nullptr; instance = instance->roomNext) ++count;
  WriteU32(writer, count);
  for (CInstance* instance = room->activeInstances.first; instance != nullptr; instance = instance->roomNext) {
    WriteU32(writer, uint32_t(instance->id));
    WriteU32(writer, uint32_t(instance->objectIndex));
  }
}

void NoOperation() {}

#include "runtime/Buffer/SaveFields.h"

void WriteSaveString(IBuffer& buffer, const char* text) {
  ScriptValue value = MakeUndefinedValue();
  AssignValueString(value, text != nullptr ? text : "");
  buffer.Write(eBuffer_String, value);
  FreeValue(value);
}

bool ReadSaveString(IBuffer& buffer, std::string& text) {
  if (buffer.Read(eBuffer_String, buffer.scratch) != kBufferOk || buffer.scratch.Kind() != KIND_STRING) return false;
  const char* read = GetValueString(buffer.scratch);
  text = read != nullptr ? read : "";
  return true;
}

#include "runtime/Debug/DebugMessageSeam.h"

#include "runtime/Base/Value.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"

void ShowDebugMessage(const ScriptValue& value) {
  if (value.Kind() == KIND_STRING) {
    const char* text = GetValueString(value);  // null reads as the empty text
    DebugConsole->Output("%s\n", text != nullptr ? text : "");
    return;
  }
  char* text = ValueToAllocatedText(value);
  DebugConsole->Output("%s\n", text != nullptr ? text : "");
  MEM_FREE(text);
}

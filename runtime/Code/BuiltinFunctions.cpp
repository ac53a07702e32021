#include "runtime/Code/BuiltinFunctions.h"

#include <cstring>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/ResourceSeam.h"
#include "runtime/Extension/Extension.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

struct BuiltinFunctionTable {
  BuiltinFunctionRecord* records;
  int count;
  int capacity;
};
BuiltinFunctionTable table = {nullptr, 0, 0};

// Grows by a fixed step; the new records are cleared.
void GrowTable() {
  const int oldCapacity = table.capacity;
  table.capacity += BUILTIN_TABLE_GROWTH;
  table.records = static_cast<BuiltinFunctionRecord*>(
      MEM_REALLOC(table.records, uint32_t(table.capacity * sizeof(BuiltinFunctionRecord))));
  std::memset(table.records + oldCapacity, 0,
              size_t(table.capacity - oldCapacity) * sizeof(BuiltinFunctionRecord));
}

int FindBuiltinByName(const char* name) {
  for (int index = 0; index < table.count; ++index)
    if (std::strcmp(table.records[index].name, name) == 0) return index;
  return -1;
}

}  // namespace

void AddBuiltinFunction(const char* name, BuiltinFunction handler, int argc, int /*flag*/) {
  // A name that does not fit the record could never be looked up correctly;
  // no family registers one, so refusing it only guards against mistakes.
  if (name == nullptr || std::strlen(name) >= size_t(BUILTIN_NAME_SIZE)) {
    DebugConsole->Output("AddBuiltinFunction: name %.80s does not fit, not registered\n",
                         name ? name : "(null)");
    return;
  }
  if (table.count >= table.capacity) GrowTable();
  BuiltinFunctionRecord& record = table.records[table.count];
  std::strcpy(record.name, name);
  record.handler = handler;
  record.argc = argc;
  record.reserved = -1;
  ++table.count;
}

bool FindFunctionIndex(const char* name, int* index) {
  *index = -1;
  if (name == nullptr || *name == '\0') return false;
  // Scripts hide extension functions, which hide built-ins of the same name.
  if (const int script = FindScriptByName(name); script >= 0) {
    *index = SCRIPT_FUNCTION_BASE + script;
    return true;
  }
  if (const int extension = Extension_FindFunction(name); extension >= 0) {
    *index = EXTENSION_FUNCTION_BASE + extension;
    return true;
  }
  if (GameRunsByteCode() && std::strcmp(name, "script_execute") == 0) {
    *index = SCRIPT_EXECUTE_INDEX;
    return true;
  }
  *index = FindBuiltinByName(name);
  return *index >= 0;
}

void GetBuiltinFunction(int index, BuiltinFunctionRecord** record, BuiltinFunction* handler,
                        int* argc) {
  if (index < 0 || index >= table.count) return;
  BuiltinFunctionRecord& found = table.records[index];
  if (record) *record = &found;
  if (handler) *handler = found.handler;
  if (argc) *argc = found.argc;
}

void ReplaceBuiltinHandler(const char* name, BuiltinFunction handler) {
  if (name == nullptr) return;
  if (const int index = FindBuiltinByName(name); index >= 0) table.records[index].handler = handler;
}

void FreeBuiltinFunctions() {
  if (table.records) MEM_FREE(table.records);
  table = {nullptr, 0, 0};
}

int BuiltinFunctionCount() { return table.count; }
int BuiltinFunctionCapacity() { return table.capacity; }
const BuiltinFunctionRecord& BuiltinFunctionAt(int index) { return table.records[index]; }

void CallBuiltinByIndex(int index, ScriptValue& result, CInstance* self, CInstance* other,
                        int32_t argc, ScriptValue* args) {
  FreeValue(result);
  result = MakeUndefinedValue();
  // A link that resolved to no built-in (-1) must not index the table.
  if (index < 0 || index >= table.count || table.records[index].handler == nullptr) {
    ReportScriptError("Unable to call built-in function with index %d", index);
    return;
  }
  const BuiltinFunctionRecord& record = table.records[index];
  const char* outerName = CurrentBuiltinName;
  CurrentBuiltinName = record.name;
  record.handler(result, self, other, argc, args);
  CurrentBuiltinName = outerName;
}

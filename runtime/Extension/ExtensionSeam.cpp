#include "runtime/Extension/ExtensionSeam.h"

#include "runtime/Base/Value.h"
#include "runtime/Code/BuiltinFunctions.h"

bool ActionRelativeFlag = false;

namespace {

const ExtensionFunctionForTesting* functions = nullptr;
int32_t functionCount = 0;

}  // namespace

bool Extension_CallByIndex(int32_t index, int32_t argc, ScriptValue* args, ScriptValue* result) {
  if (index < 0 || index >= functionCount) return false;
  const ExtensionFunctionForTesting& function = functions[index];
  switch (function.kind) {
    case EXTENSION_KIND_LIBRARY:
      // The stand-in's library ids are the table positions.
      DLL_Call(index, argc, args, result);
      return true;
    case EXTENSION_KIND_SCRIPT:
      if (function.call != nullptr) function.call(argc, args, result);
      return true;
    default:
      return false;
  }
}

bool Extension_CallById(int32_t id, int32_t argc, ScriptValue* args, ScriptValue* result) {
  return Extension_CallByIndex(id - EXTENSION_FUNCTION_BASE, argc, args, result);
}

void DLL_Call(int32_t externalId, int32_t argc, ScriptValue* args, ScriptValue* result) {
  AssignValueReal(*result, 0.0);
  if (externalId < 0 || externalId >= functionCount) return;
  if (functions[externalId].call != nullptr) functions[externalId].call(argc, args, result);
}

void RegisterKivoVariables() {}

void SetExtensionFunctionsForTesting(const ExtensionFunctionForTesting* table, int32_t count) {
  functions = table;
  functionCount = table != nullptr ? count : 0;
}

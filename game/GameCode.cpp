#include "game/GameCode.h"

#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Code/CallBuiltin.h"
#include "runtime/Object/Instance.h"
#include "runtime/Script/Script.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "runtime/Variable/VariableAccess.h"

namespace {

const ScriptValue kUndefinedArgument = MakeUndefinedValue();

// The argument count a script call by index passes at most; compiled
// scripts of this game take a handful.
constexpr int32_t kMostScriptArguments = 16;

bool IsScriptIndex(int32_t index) {
  return index >= SCRIPT_FUNCTION_BASE && index < SCRIPT_EXECUTE_INDEX;
}

// A script runs on copies of the arguments, which the script runner
// releases afterwards.
void CallScriptByIndex(CInstance* self, CInstance* other, ScriptValue& result, const char* name,
                       int32_t index, int32_t argc, ScriptValue** args) {
  if (argc > kMostScriptArguments) {
    ReportScriptError("Too many arguments (%d) in the call of script %s", argc, name);
    return;
  }
  ScriptValue copies[kMostScriptArguments];
  for (int32_t i = 0; i < argc; ++i) CopyConstructValue(&copies[i], *args[i]);
  ExecuteScriptByIndex(index - SCRIPT_FUNCTION_BASE, self, other, argc, copies, &result);
}

}  // namespace

ScriptValue& GlobalVariable(GameVariableSlot slot) { return *GlobalScope->SlotAt(slot); }

ScriptValue& InstanceVariable(CInstance* instance, GameVariableSlot slot) {
  return *instance->SlotAt(slot);
}

void ReadBuiltinVariable(CInstance* self, GameBuiltinVariableLink link, ScriptValue& result) {
  LocalValue read;
  GetVariableBySlot(self, GameVariableLinks[link].id, ARRAY_INDEX_NONE, &read.value);
  CopyValue(result, read.value);
}

const ScriptValue& ScriptArgument(int32_t argc, ScriptValue** args, int32_t i) {
  return i < argc ? *args[i] : kUndefinedArgument;
}

ScriptValue& CallLinkedFunction(CInstance* self, CInstance* other, ScriptValue& result,
                                GameFunctionLink link, int32_t argc, ScriptValue** args) {
  const BuiltinFunctionLink& function = GameFunctionLinks[link];
  const int32_t index = function.index;
  if (index < 0) {
    FreeValue(result);
    result = MakeUndefinedValue();
    ReportScriptError("Unable to find function %s", function.name);
    return result;
  }
  if (IsScriptIndex(index)) {
    FreeValue(result);
    result = MakeUndefinedValue();
    CallScriptByIndex(self, other, result, function.name, index, argc, args);
    return result;
  }
  if (index >= EXTENSION_FUNCTION_BASE) {
    return CallExtensionFunction(self, other, result, argc, index, args);
  }
  return CallBuiltin(self, other, result, argc, index, args);
}

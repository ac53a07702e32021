#include "runtime/Function/ActionSupport.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Object/Instance.h"
#include "runtime/Variable/BuiltinVariables.h"

namespace action {
namespace {

// Name -> index caches. The registries can be rebuilt (a relaunch, tests),
// so a cached index is used only while the record there still bears the name.
int BuiltinFunctionIndex(const char* name) {
  static std::unordered_map<std::string, int> cache;
  auto found = cache.find(name);
  if (found != cache.end() && found->second < BuiltinFunctionCount() &&
      std::strcmp(BuiltinFunctionAt(found->second).name, name) == 0) {
    return found->second;
  }
  for (int i = 0; i < BuiltinFunctionCount(); ++i) {
    if (std::strcmp(BuiltinFunctionAt(i).name, name) == 0) return cache[name] = i;
  }
  return -1;
}

int32_t BuiltinVariableIndex(const char* name) {
  static std::unordered_map<std::string, int32_t> cache;
  auto found = cache.find(name);
  if (found != cache.end() && std::strcmp(BuiltinVariableName(found->second), name) == 0) return found->second;
  const int32_t id = FindBuiltinVariable(name);
  if (id >= 0) cache[name] = id;
  return id;
}

double AsReal(ScriptValue& value) {
  if (!ValueIsNumber(value)) return 0.0;
  return KVGR(&value, 0);
}

}  // namespace

void CallBuiltinNamed(const char* name, ScriptValue& result, CInstance* self, CInstance* other,
                      std::initializer_list<ScriptValue> arguments) {
  const int index = BuiltinFunctionIndex(name);
  if (index < 0) return;
  // The handler borrows its arguments and may not write them back: a
  // scratch copy of the 16-byte records, as compiled calls pass them.
  ScriptValue args[16];
  int32_t count = 0;
  for (const ScriptValue& argument : arguments) {
    if (count == 16) break;
    args[count++] = argument;
  }
  CallBuiltinByIndex(index, result, self, other, count, args);
}

void CallBuiltinNamed(const char* name, CInstance* self, std::initializer_list<ScriptValue> arguments) {
  ScriptValue result = MakeUndefinedValue();
  CallBuiltinNamed(name, result, self, self, arguments);
  FreeValue(result);
}

double CallBuiltinForReal(const char* name, CInstance* self, std::initializer_list<ScriptValue> arguments) {
  ScriptValue result = MakeUndefinedValue();
  CallBuiltinNamed(name, result, self, self, arguments);
  const double answer = AsReal(result);
  FreeValue(result);
  return answer;
}

double ReadVariable(CInstance* self, const char* name, int32_t arrayIndex) {
  const int32_t id = BuiltinVariableIndex(name);
  if (id < 0) return 0.0;
  ScriptValue value = MakeUnsetValue();
  GetVariableBySlot(self, id, arrayIndex, &value);
  const double answer = AsReal(value);
  FreeValue(value);
  return answer;
}

void WriteVariable(CInstance* self, const char* name, double number, int32_t arrayIndex) {
  const int32_t id = BuiltinVariableIndex(name);
  if (id < 0) return;
  ScriptValue value = MakeRealValue(number);
  SetVariableBySlot(self, id, arrayIndex, &value);
}

void WriteVariableValue(CInstance* self, const char* name, const ScriptValue& value) {
  const int32_t id = BuiltinVariableIndex(name);
  if (id < 0) return;
  ScriptValue copy = MakeUndefinedValue();
  CopyValue(copy, value);
  SetVariableBySlot(self, id, ARRAY_INDEX_NONE, &copy);
  FreeValue(copy);
}

double RelativeX(CInstance* self, double x) { return ActionRelativeFlag && self != nullptr ? x + self->x : x; }
double RelativeY(CInstance* self, double y) { return ActionRelativeFlag && self != nullptr ? y + self->y : y; }

bool CompareByCode(double current, double given, int32_t code) {
  switch (code) {
    case 1: return current < given;
    case 2: return current > given;
    default: return current == given;
  }
}

}  // namespace action

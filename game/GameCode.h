// What compiled game code is written with: its variables by slot, owned
// local values, script arguments, and calls of linked built-ins and scripts.
// Every compiled function starts with
//   StackTraceScope trace(StackTraceHead, __func__);
// so that its frame names it in error reports for as long as it runs.
#pragma once

#include <cstdint>

#include "game/GameLink.h"
#include "game/GameVariables.h"
#include "runtime/Base/Value.h"
#include "runtime/Base/ValueOperators.h"
#include "runtime/Code/CompiledCodeHelpers.h"

// A local of compiled code: undefined at first, released when it goes out
// of scope.
struct LocalValue {
  LocalValue() : value(MakeUndefinedValue()) {}
  explicit LocalValue(double real) : value(MakeRealValue(real)) {}
  explicit LocalValue(const char* text) : value(MakeUndefinedValue()) { AssignValueString(value, text); }
  ~LocalValue() { FreeValue(value); }
  LocalValue(const LocalValue&) = delete;
  LocalValue& operator=(const LocalValue&) = delete;

  ScriptValue value;
};

// global.<name>: the global object's slot.
ScriptValue& GlobalVariable(GameVariableSlot slot);
// self.<name>: the instance's slot.
ScriptValue& InstanceVariable(CInstance* instance, GameVariableSlot slot);
// A built-in variable the game links to, read for `self`.
void ReadBuiltinVariable(CInstance* self, GameBuiltinVariableLink link, ScriptValue& result);

// argument<i> of a script: the caller's value, or undefined past the count.
const ScriptValue& ScriptArgument(int32_t argc, ScriptValue** args, int32_t i);

// Calls the built-in (or the script, or the extension function) that the
// link names, with the arguments, and answers `result`. A link that nothing
// carries is a fatal script error naming the function; the result stays
// undefined.
ScriptValue& CallLinkedFunction(CInstance* self, CInstance* other, ScriptValue& result,
                                GameFunctionLink link, int32_t argc, ScriptValue** args);

// The typed form compiled code calls: CallLinked(self, other, result, FN_string, value).
template <typename... Arguments>
ScriptValue& CallLinked(CInstance* self, CInstance* other, ScriptValue& result, GameFunctionLink link,
                        Arguments&... arguments) {
  ScriptValue* pointers[] = {const_cast<ScriptValue*>(&arguments)..., nullptr};
  return CallLinkedFunction(self, other, result, link, int32_t(sizeof...(arguments)), pointers);
}

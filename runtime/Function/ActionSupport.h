// What the drag-and-drop action built-ins share: each action is a few steps
// of other built-ins and built-in variables behind a fixed argument list, so
// they call those by name, with the same side effects as a script's call or
// assignment, and honour the process-wide relative flag.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "runtime/Base/Value.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/ActionFlags.h"

class CInstance;

// An action handler: the built-in signature, any argument may go unused.
#define ACTION(name)                                                                              \
  void name([[maybe_unused]] ScriptValue& result, [[maybe_unused]] CInstance* self,               \
            [[maybe_unused]] CInstance* other, [[maybe_unused]] int32_t argc, [[maybe_unused]] ScriptValue* args)

namespace action {

// Calls the built-in function registered as `name` (a game script of the
// same name is never called: the actions stand for the runtime's own
// built-ins) with borrowed copies of the arguments; the result is released
// and replaced as a built-in call does. A name nothing registered does
// nothing.
void CallBuiltinNamed(const char* name, ScriptValue& result, CInstance* self, CInstance* other,
                      std::initializer_list<ScriptValue> arguments);
// The same, the result thrown away.
void CallBuiltinNamed(const char* name, CInstance* self, std::initializer_list<ScriptValue> arguments);
// The same, the result read as a number (0 when it is not one).
double CallBuiltinForReal(const char* name, CInstance* self, std::initializer_list<ScriptValue> arguments);

// A built-in variable of self, or a global one with a null instance, read
// as a number (0 when unset or not a number), and assigned as a script
// assigns it.
double ReadVariable(CInstance* self, const char* name, int32_t arrayIndex = ARRAY_INDEX_NONE);
void WriteVariable(CInstance* self, const char* name, double value, int32_t arrayIndex = ARRAY_INDEX_NONE);
void WriteVariableValue(CInstance* self, const char* name, const ScriptValue& value);
// Assigns the value, or adds it to the current one under the relative flag.
inline void WriteRelative(CInstance* self, const char* name, double value,
                          int32_t arrayIndex = ARRAY_INDEX_NONE) {
  if (ActionRelativeFlag) value += ReadVariable(self, name, arrayIndex);
  WriteVariable(self, name, value, arrayIndex);
}

// Self's x (y) added to a coordinate under the relative flag.
double RelativeX(CInstance* self, double x);
double RelativeY(CInstance* self, double y);

// Comparison codes of the test actions: 1 smaller, 2 larger, else equal.
bool CompareByCode(double current, double given, int32_t code);

inline void AnswerTruth(ScriptValue& result, bool truth) {
  FreeValue(result);
  result = MakeRealValue(truth ? 1.0 : 0.0);
}

}  // namespace action

void RegisterActionFunctions();
void RegisterActionMediaFunctions();

// The hidden built-ins through which compiled code and byte code reach the
// object runtime: typeof, new, instanceof, delete, for-in, object, array and
// accessor literals, self/other/global scope, script function values,
// exceptions, and the test functions.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"

class CInstance;

// Registers every hook as a built-in function, in the registry's order.
void RegisterScriptRuntimeHooks();

// The handlers that other modules and tests call directly.
void TypeOfBuiltin(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void NewBuiltin(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void InstanceOfBuiltin(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void NewTSLArrayBuiltin(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void NewArrayBuiltin(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void NewObjectBuiltin(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void NewPropertyBuiltin(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void ForInIteratorBuiltin(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void ForInIteratorGetNextBuiltin(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc,
                                 ScriptValue* args);
void ForInIteratorDeleteBuiltin(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc,
                                ScriptValue* args);

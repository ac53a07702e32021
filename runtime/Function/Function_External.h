// Handlers of the external-library built-ins, which the miscellaneous
// family registers in its place of the built-in table.
#pragma once

#include <cstdint>

#include "runtime/Code/BuiltinFunctions.h"

struct ScriptValue;
class CInstance;

// external_define(file, name, convention, result type, n, n types).
void F_ExternalDefine(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
// external_define0 to external_define8, by argument count.
#define EXTERNAL_DEFINE_FIXED(k) \
  void F_ExternalDefine##k(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
EXTERNAL_DEFINE_FIXED(0)
EXTERNAL_DEFINE_FIXED(1)
EXTERNAL_DEFINE_FIXED(2)
EXTERNAL_DEFINE_FIXED(3)
EXTERNAL_DEFINE_FIXED(4)
EXTERNAL_DEFINE_FIXED(5)
EXTERNAL_DEFINE_FIXED(6)
EXTERNAL_DEFINE_FIXED(7)
EXTERNAL_DEFINE_FIXED(8)
#undef EXTERNAL_DEFINE_FIXED
// external_call and external_call0 to external_call8: id, then the values.
void F_ExternalCall(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void F_ExternalFree(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void F_ExtensionGetString(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);

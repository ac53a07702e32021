// Handlers of the external-library built-ins, which the miscellaneous
// family registers in its place of the built-in table.
#pragma once

#include <cstdint>

#include "runtime/Code/BuiltinFunctions.h"

struct ScriptValue;
class CInstance;

// external_define(file, name, convention, result type, n, n types).
void F_ExternalDefine(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
// external_define0 to external_define8, by argument count: each count
// applies `form` once, for the declarations here and the definitions.
#define EXTERNAL_DEFINE_EACH_COUNT(form) form(0) form(1) form(2) form(3) form(4) form(5) form(6) form(7) form(8)
#define EXTERNAL_DEFINE_FIXED(k) \
  void F_ExternalDefine##k(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
EXTERNAL_DEFINE_EACH_COUNT(EXTERNAL_DEFINE_FIXED)
#undef EXTERNAL_DEFINE_FIXED
// external_call and external_call0 to external_call8: id, then the values.
void F_ExternalCall(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void F_ExternalFree(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void F_ExtensionGetString(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);

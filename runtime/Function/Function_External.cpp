// The external-library built-ins of the miscellaneous family: defining
// functions of external libraries, calling and freeing them, and the
// per-extension options of "options.ini". The work is the external-library
// layer's (runtime/Extension/ExternalLibraries.h).
#include "runtime/Function/Function_External.h"

#include <cstring>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Extension/ExternalLibraries.h"
#include "runtime/IO/IniFile.h"
#include "runtime/Run/GameDataState.h"
#include "runtime/Support/Error.h"

namespace {

constexpr int32_t kTypeString = 1;
// external_call copies at most this many values.
constexpr int32_t kCallValueLimit = kDllMaxArguments + 1;

void ReportDefineFailure(ScriptValue& result, int32_t id) {
  AssignValueReal(result, double(id));
  if (id == -1) ReportRuntimeError("Error defining an external function.", false);
}

// external_define0 to external_define8: library, name, the argument types
// (for up to four arguments) and the result type; the convention is always
// the caller-cleanup one.
template <int32_t Count>
void F_ExternalDefineFixed(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  bool isString[kDllMaxArguments] = {};
  constexpr int32_t typed = Count <= kDllMaxMixedArguments ? Count : 0;
  for (int32_t i = 0; i < typed; ++i) isString[i] = KVGI32(args, 2 + i) == kTypeString;
  const bool resultIsString = KVGI32(args, 2 + typed) == kTypeString;
  ReportDefineFailure(result, DLL_Define(KVGS(args, 0), KVGS(args, 1), 0, Count, isString, resultIsString));
}

}  // namespace

void F_ExternalDefine(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  AssignValueReal(result, -1.0);
  if (argc < 5 || argc != KVGI32(args, 4) + 5) {
    ReportRuntimeError("Wrong number of arguments to external_define()", false);
    return;
  }
  const int32_t count = KVGI32(args, 4);
  if (count > kDllMaxArguments) {
    ReportRuntimeError("DLL functions can have at most 16 arguments", false);
    return;
  }
  bool isString[kDllMaxArguments] = {};
  for (int32_t i = 0; i < count; ++i) {
    const int32_t type = KVGI32(args, 5 + i);
    if (count > kDllMaxMixedArguments && type != 0) {
      ReportRuntimeError("DLL functions with more than 4 arguments cannot have string arguments", false);
      return;
    }
    isString[i] = type == kTypeString;
  }
  const int32_t id = DLL_Define(KVGS(args, 0), KVGS(args, 1), KVGI32(args, 2), count, isString,
                                KVGI32(args, 3) == kTypeString);
  ReportDefineFailure(result, id);
}

void F_ExternalCall(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  const int32_t id = KVGI32(args, 0);
  if (id < 0) {
    AssignValueReal(result, -1.0);
    return;
  }
  // A defined function takes at most 16 values; more never match its count.
  const int32_t values = argc - 1;
  ScriptValue called = MakeRealValue(0.0);
  if (values <= kCallValueLimit) DLL_Call(id, values, args + 1, &called);
  FreeValue(result);
  result = called;
}

void F_ExternalFree(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) { DLL_Free(KVGS(args, 0)); }

void F_ExtensionGetString(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  AssignValueString(result, "");
  if (argc != 2) {
    ReportRuntimeError("extension_get_string() - should be passed two parameters", false);
    return;
  }
  const char* extension = KVGS(args, 0);
  const char* option = KVGS(args, 1);
  if (Loader.ini == nullptr || IniFile_FindSection(Loader.ini, extension) == nullptr) {
    ReportRuntimeError("extension_get_string() - Extension not found, extension name not listed with options",
                       false);
    return;
  }
  const IniEntry* entry = IniFile_FindKey(Loader.ini, extension, option);
  if (entry == nullptr) {
    AssignValueString(result, "<none>");
    return;
  }
  if (entry->value.empty()) {
    ReportRuntimeError("extension_get_string() - Option name not found, option name not listed with options",
                       false);
  }
  AssignValueString(result, entry->value.c_str());
}

// The nine fixed forms share one template.
#define EXTERNAL_DEFINE_FIXED(k)                                                                 \
  void F_ExternalDefine##k(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, \
                           ScriptValue* args) {                                                  \
    F_ExternalDefineFixed<k>(result, self, other, argc, args);                                   \
  }
EXTERNAL_DEFINE_EACH_COUNT(EXTERNAL_DEFINE_FIXED)
#undef EXTERNAL_DEFINE_FIXED

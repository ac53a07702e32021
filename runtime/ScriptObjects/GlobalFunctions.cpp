// The global values and functions of the object runtime: undefined, NaN,
// Infinity, isNaN, isFinite, parseInt, parseFloat and the URI functions.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Code/Constants.h"
#include "runtime/ScriptObjects/ErrorObjects.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/ScriptRef.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/ScriptObjects/StandardObjects.h"
#include "runtime/Support/NumberText.h"
#include "runtime/Variable/VariableAccess.h"

namespace {

double NumberOf(int32_t argc, ScriptValue* args) {
  ScriptValue number = MakeRealValue(0.0);
  ConvertToNumber(number, ArgumentOrUndefined(argc, args, 0));
  return number.real;
}

void GlobalIsNaN(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  AssignValueBool(result, std::isnan(NumberOf(argc, args)));
}

void GlobalIsFinite(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  AssignValueBool(result, std::isfinite(NumberOf(argc, args)));
}

bool IsParseSpace(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

bool StartsWithHexPrefix(const char* text) { return text[0] == '0' && (text[1] == 'x' || text[1] == 'X'); }

// Argument 0 as a text, or a TypeError with `message`.
bool TextArgument(int32_t argc, ScriptValue* args, ScriptValue& text, const char* message) {
  const int status = F_JS_ToString(text, ArgumentOrUndefined(argc, args, 0));
  if (status == STATUS_FAILED) JS_ThrowTypeError(message);
  return status == STATUS_NORMAL;
}

void GlobalParseInt(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc == 0) {
    AssignValueReal(result, ConversionNaN());
    return;
  }
  ScriptValue text;
  if (!TextArgument(argc, args, text, "parseInt expects a string as the first argument")) return;
  const char* cursor = GetValueString(text) ? GetValueString(text) : "";
  while (IsParseSpace(*cursor)) ++cursor;
  int sign = 1;
  if (*cursor == '-') sign = -1;
  if (*cursor == '-' || *cursor == '+') ++cursor;
  ScriptValue radixValue = MakeRealValue(0.0);
  F_JS_ToInt32(radixValue, ArgumentOrUndefined(argc, args, 1));
  int radix = int(radixValue.real);
  double answer = ConversionNaN();
  if (radix == 0) {
    radix = 10;
    if (StartsWithHexPrefix(cursor)) {
      radix = 16;
      cursor += 2;
    }
  } else if (radix == 16 && StartsWithHexPrefix(cursor)) {
    cursor += 2;
  }
  if (radix >= 2 && radix <= 36 && DigitValue(static_cast<unsigned char>(*cursor), radix) >= 0) {
    uint32_t value = 0;  // wraps as a 32-bit integer
    for (int digit; (digit = DigitValue(static_cast<unsigned char>(*cursor), radix)) >= 0; ++cursor) {
      value = value * uint32_t(radix) + uint32_t(digit);
    }
    answer = double(sign) * double(int32_t(value));
  }
  FreeValue(text);
  AssignValueReal(result, answer);
}

void GlobalParseFloat(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc == 0) {
    AssignValueReal(result, ConversionNaN());
    return;
  }
  ScriptValue text;
  if (!TextArgument(argc, args, text, "parseFloat expects a string as the first argument")) return;
  const char* start = GetValueString(text) ? GetValueString(text) : "";
  while (IsParseSpace(*start)) ++start;
  char* end = nullptr;
  errno = 0;
  double value = std::strtod(start, &end);
  if (end == start || (errno == ERANGE && std::isinf(value))) value = ConversionNaN();
  FreeValue(text);
  AssignValueReal(result, value);
}

void UnimplementedGlobal(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {
  JS_ThrowReferenceError("unimplemented function");
}

// The accessor halves of a built-in variable in the namespace object; the
// context is the variable's registry index.
void ReadBuiltinVariable(KVObjectBase* self, int32_t, ScriptValue* values, int32_t index) {
  const BuiltinVariableRecord* record = GetBuiltinVariableRecord(index);
  if (record != nullptr && record->getter != nullptr) {
    record->getter(reinterpret_cast<CInstance*>(self), ARRAY_INDEX_NONE, &values[0]);
  }
}

void WriteBuiltinVariable(KVObjectBase* self, int32_t, ScriptValue* values, int32_t index) {
  const BuiltinVariableRecord* record = GetBuiltinVariableRecord(index);
  if (record != nullptr && record->setter != nullptr) {
    record->setter(reinterpret_cast<CInstance*>(self), ARRAY_INDEX_NONE, &values[0]);
  }
}

// Every registered built-in function, constant and global built-in variable
// as a member (enumerable only) of one object.
KVObjectBase* NewBuiltinNamespace() {
  KVObjectBase* space = AllocObject(ScriptObjectSlotCount(), KIND_UNSET, false);
  space->className = "Object";
  space->prototype = ObjectPrototype;  // still none: the Object set-up runs later
  KeepStandardObject(space);
  for (int i = 0; i < BuiltinFunctionCount(); ++i) {
    const BuiltinFunctionRecord& record = BuiltinFunctionAt(i);
    AddNativeMethod(space, record.name, record.handler, record.argc, PROP_ENUMERABLE);
  }
  for (int32_t i = 0; i < Constants.count; ++i) {
    if (std::strcmp(Constants.names[i], "global") != 0) space->AddValue(Constants.names[i], Constants.values[i], PROP_ENUMERABLE);
  }
  for (int32_t i = 0; i < BuiltinVariableCount(); ++i) {
    const BuiltinVariableRecord* record = GetBuiltinVariableRecord(i);
    if (record == nullptr || !IsReservedMemberName(record->name)) continue;
    space->AddObject(record->name, NewAccessorPairFromCpp(ReadBuiltinVariable, WriteBuiltinVariable, i),
                     PROP_ENUMERABLE);
  }
  return space;
}

}  // namespace

void InitGlobalFunctions() {
  AddGlobalMember("undefined", MakeUndefinedValue());
  AddGlobalMember("NaN", MakeRealValue(ConversionNaN()));
  AddGlobalMember("Infinity", MakeRealValue(std::numeric_limits<double>::infinity()));
  if (GlobalScope == nullptr) return;
  const NativeMethodEntry functions[] = {
      {"isNaN", GlobalIsNaN, 0},
      {"isFinite", GlobalIsFinite, 0},
      {"parseInt", GlobalParseInt, 0},
      {"parseFloat", GlobalParseFloat, 0},
      {"decodeURI", UnimplementedGlobal, 0},
      {"decodeURIComponent", UnimplementedGlobal, 0},
      {"encodeURI", UnimplementedGlobal, 0},
      {"encodeURIComponent", UnimplementedGlobal, 0},
  };
  AddNativeMethods(GlobalScope, functions, PROP_CONFIGURABLE | PROP_WRITABLE);
  GlobalScope->className = "Object";
  GlobalScope->flags |= OBJECT_FLAG_EXTENSIBLE;
  KVObjectBase* space = NewBuiltinNamespace();
  GlobalScope->AddObject("ts", space, PROP_ENUMERABLE);
  GlobalScope->AddObject("global", GlobalScope, PROP_ENUMERABLE);
  // A scope-chain lookup that passes the global object goes on among the
  // built-ins.
  GlobalScope->scopeLink = space;
  WriteBarrier(GlobalScope, space);
  space->scopeLink = nullptr;
}

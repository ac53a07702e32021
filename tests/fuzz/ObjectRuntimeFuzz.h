// The body of the object-runtime fuzz target (JSON.parse and RegExp
// compilation of outside text), shared with the unit tests that run it over
// hand-made inputs in every build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/ScriptObjects/ErrorObjects.h"
#include "runtime/ScriptObjects/Exceptions.h"
#include "runtime/ScriptObjects/FunctionCalls.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/RegExpObject.h"
#include "runtime/ScriptObjects/StandardObjects.h"
#include "runtime/Variable/VariableAccess.h"

// Calls member `name` of the global object `owner` with one argument and
// catches whatever it throws. True when it returned without a throw.
inline bool CallCatching(const char* owner, const char* name, int32_t argc, ScriptValue* args, ScriptValue& result) {
  ScriptValue holder = MakeUndefinedValue();
  GetPropertyValueCopy(GlobalScope, holder, owner);
  ScriptValue method = MakeUndefinedValue();
  if (holder.Kind() == KIND_OBJECT) GetPropertyValueCopy(holder.object, method, name);
  NativeTryScope scope;
  CallMethodValue(holder.Kind() == KIND_OBJECT ? holder.object : nullptr, result, method, argc, args);
  ScriptValue thrown = MakeUndefinedValue();
  const bool threw = scope.Caught(thrown);
  FreeValue(thrown);
  FreeValue(method);
  FreeValue(holder);
  return !threw;
}

// Parses the bytes as JSON and, when they parse, writes the value and
// parses that again; compiles them as a pattern and matches it against
// them. False when a text that stringify wrote does not parse again.
inline bool RunObjectRuntimeInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ScriptValue source;
  SetValueString(source, text.c_str());
  source.flags = 0;
  bool readBack = true;
  ScriptValue parsed = MakeUndefinedValue();
  if (CallCatching("JSON", "parse", 1, &source, parsed)) {
    ScriptValue written = MakeUndefinedValue();
    if (CallCatching("JSON", "stringify", 1, &parsed, written)) {
      ScriptValue again = MakeUndefinedValue();
      readBack = CallCatching("JSON", "parse", 1, &written, again);
      FreeValue(again);
    }
    FreeValue(written);
  }
  FreeValue(parsed);
  ScriptValue regexp = MakeUndefinedValue();
  ScriptValue flags;
  SetValueString(flags, "g");
  flags.flags = 0;
  ScriptValue patternArgs[2] = {source, flags};
  NativeTryScope scope;
  RegExpConstruct(regexp, nullptr, nullptr, 2, patternArgs);
  ScriptValue thrown = MakeUndefinedValue();
  if (!scope.Caught(thrown) && regexp.Kind() == KIND_OBJECT) {
    RegExpMatch match;
    RegExpFind(regexp.object, text, 0, match);
  }
  FreeValue(thrown);
  FreeValue(flags);
  FreeValue(source);
  return readBack;
}

// What the resource families' handlers share: the handler form, a real
// result, and registration from a table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/Base/Value.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Support/Error.h"

#define RESOURCE_BUILTIN(name)                                                                                         \
  void name([[maybe_unused]] ScriptValue& result, [[maybe_unused]] CInstance* self, [[maybe_unused]] CInstance* other, \
            [[maybe_unused]] int32_t argc, [[maybe_unused]] ScriptValue* args)

inline void AnswerReal(ScriptValue& result, double value) {
  FreeValue(result);
  result = MakeRealValue(value);
}

// A getter of one field of the resource `find` gives for the first
// argument; `missing` when there is none.
template <typename Find, typename Read>
void AnswerResourceField(ScriptValue& result, int32_t index, Find&& find, Read&& read, double missing) {
  const auto* resource = find(index);
  AnswerReal(result, resource != nullptr ? double(read(*resource)) : missing);
}

// The members that copy, change or delete an existing resource: a missing
// one reports `error` and answers `missing`; an existing one answers what
// `act` gives.
template <typename Act>
void AnswerIfExists(ScriptValue& result, bool exists, const char* error, double missing, Act&& act) {
  if (!exists) {
    ReportRuntimeError(error, false);
    return AnswerReal(result, missing);
  }
  AnswerReal(result, double(act()));
}

using ResourceBuiltinEntry = BuiltinRow;

template <int N>
void RegisterResourceEntries(const ResourceBuiltinEntry (&entries)[N]) {
  AddBuiltinRows(entries);
}

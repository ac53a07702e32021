// Registry of built-in functions.
//
// Each family of built-ins registers its handlers by name at start-up; a
// built-in is afterwards known by its index in the table, and compiled code
// calls built-ins by index. FindFunctionIndex also resolves scripts and
// extension functions, in their own number ranges.
#pragma once

#include <cstdint>

struct ScriptValue;
class CInstance;

// The one signature of every built-in handler. The handler reads its
// arguments only through the KVG* getters (runtime/Code/Arguments.h) and
// writes its result into `result`, which the caller made KIND_UNDEFINED.
using BuiltinFunction = void (*)(ScriptValue& result, CInstance* self, CInstance* other,
                                 int32_t argc, ScriptValue* args);

constexpr int BUILTIN_NAME_SIZE = 64;  // name field, terminator included

struct BuiltinFunctionRecord {
  char name[BUILTIN_NAME_SIZE];  // compared case-sensitively
  BuiltinFunction handler;
  int32_t argc;      // as registered; -1 for any number; not checked at call time
  int32_t reserved;  // -1 at registration
};

// Function index ranges answered by FindFunctionIndex.
constexpr int SCRIPT_FUNCTION_BASE = 100000;      // + script index
constexpr int SCRIPT_EXECUTE_INDEX = 499999;      // "script_execute" in byte-code mode
constexpr int EXTENSION_FUNCTION_BASE = 500000;   // + extension function index
constexpr int BUILTIN_TABLE_GROWTH = 500;         // records added per table growth

// Appends a record. `flag` (0 or 1 in the registration calls) is not stored.
// A name longer than 63 characters is refused with a line on DebugConsole.
void AddBuiltinFunction(const char* name, BuiltinFunction handler, int argc, int flag);
// One row of a family's registration table.
struct BuiltinRow {
  const char* name;
  BuiltinFunction handler;
  int32_t argc;
};
inline void AddBuiltinRows(const BuiltinRow* rows, int32_t count) {
  for (int32_t i = 0; i < count; ++i) AddBuiltinFunction(rows[i].name, rows[i].handler, rows[i].argc, 0);
}
template <int N>
void AddBuiltinRows(const BuiltinRow (&rows)[N]) {
  AddBuiltinRows(rows, N);
}
// Resolves a name: script, then extension function, then "script_execute"
// (byte-code mode only), then the first built-in with exactly that name.
// *index = -1 and false when nothing has the name.
bool FindFunctionIndex(const char* name, int* index);
// For 0 <= index < count writes the record, its handler and argc; otherwise
// leaves the outputs unchanged. Null output pointers are skipped.
void GetBuiltinFunction(int index, BuiltinFunctionRecord** record, BuiltinFunction* handler,
                        int* argc);
// Gives the first record with exactly that name a new handler; no match
// changes nothing.
void ReplaceBuiltinHandler(const char* name, BuiltinFunction handler);
// Frees the table; count and capacity become 0.
void FreeBuiltinFunctions();

int BuiltinFunctionCount();
int BuiltinFunctionCapacity();
// The record of a built-in index; the index is trusted (0 <= index < count).
const BuiltinFunctionRecord& BuiltinFunctionAt(int index);

// Calls built-in `index` the way compiled code does: releases the result and
// makes it KIND_UNDEFINED, names the built-in in CurrentBuiltinName for the
// duration of the call (restoring the outer name afterwards) and runs the
// handler on the arguments in place. The index is trusted.
void CallBuiltinByIndex(int index, ScriptValue& result, CInstance* self, CInstance* other,
                        int32_t argc, ScriptValue* args);

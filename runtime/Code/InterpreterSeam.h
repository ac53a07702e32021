// The byte-code interpreter's entry and state, as the code runners and the
// variable-name tables use them.
//
// Stand-in until the interpreter arrives: this runner runs the compiled game,
// and byte code of a game data file cannot run yet. ExecuteVMCode says so on
// the debug console and leaves the result untouched; no byte code is ever
// running.
#pragma once

#include <cstdint>

class CCode;
class CInstance;
class KVObjectBase;
struct ScriptValue;

// Runs the byte code of `code` from its code offset with the given arguments;
// `result` (may be null) receives the value the code leaves. `locals` may be
// null (the run makes its own locals object).
void ExecuteVMCode(CCode* code, CInstance* self, CInstance* other, ScriptValue* result,
                   KVObjectBase* locals, int argc, ScriptValue* args,
                   KVObjectBase* argumentsObject);

// The code entry whose byte code the innermost interpreter frame runs; null
// while no byte code runs.
const CCode* CurrentVMCode();

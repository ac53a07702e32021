// The compiled game's entry points for calling built-in functions and the
// functions of extension packages.
//
// Compiled code passes its arguments as pointers to the values it already
// holds (constants, locals, variables); the built-in index is the one the
// loader wrote into the game's link table, and is trusted.
#pragma once

#include <cstdint>

struct ScriptValue;
class CInstance;

// Calls built-in `index` with copies of the `argc` values the pointers name.
// The copies are plain 16-byte copies: a built-in only borrows its
// arguments, so no reference count changes. The result's old content is
// released and the result made undefined before the handler runs;
// CurrentBuiltinName names the built-in for the duration of the call. No
// stack-trace frame is pushed: the caller's frame stays the one that error
// reports name.
ScriptValue& CallBuiltin(CInstance* self, CInstance* other, ScriptValue& result, int32_t argc,
                         int32_t index, ScriptValue** argumentPointers);

// Calls extension function `index` (500,000 and above) with full copies of
// the arguments, which are released after the call. The result is not
// cleared first; a call of an index that names nothing leaves it as it was.
ScriptValue& CallExtensionFunction(CInstance* self, CInstance* other, ScriptValue& result,
                                   int32_t argc, int32_t index, ScriptValue** argumentPointers);

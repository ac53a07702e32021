// The random built-ins over the process-wide generator (runtime/Base/Random.h).
#pragma once

#include <cstdint>

struct ScriptValue;
class CInstance;

#define RANDOM_BUILTIN(name) \
  void name(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args)

RANDOM_BUILTIN(F_Random);
RANDOM_BUILTIN(F_RandomRange);
RANDOM_BUILTIN(F_IRandom);
RANDOM_BUILTIN(F_IRandomRange);
RANDOM_BUILTIN(F_RandomUseOldVersion);
RANDOM_BUILTIN(F_RandomSetSeed);
RANDOM_BUILTIN(F_RandomGetSeed);
RANDOM_BUILTIN(F_Randomize);
RANDOM_BUILTIN(F_Choose);

#undef RANDOM_BUILTIN

// Direct form of choose: a copy of one of the n values, picked at random;
// KIND_REAL 0 when n is 0.
void ChooseValue(ScriptValue& result, int n, ScriptValue** values);

// Registers random .. randomise.
void RegisterRandomFunctions();
// Registers choose (it has its own place in the registration order).
void RegisterChooseFunction();

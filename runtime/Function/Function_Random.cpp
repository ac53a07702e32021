#include "runtime/Function/Function_Random.h"

#include <cmath>

#include "runtime/Base/Random.h"
#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"

namespace {

// The index of the value choose picks. The remainder passes through a float
// as it always has; with more than 2^24 values the float may round up to n,
// so the index is held inside the list.
int PickIndex(int n) {
  const int index = int(std::floor(float(RandomUInt32Mod(n))));
  return index < n ? index : n - 1;
}

}  // namespace

void F_Random(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, RandomReal(KVGR(args, 0)));
}

void F_RandomRange(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const double a = KVGR(args, 0);
  const double b = KVGR(args, 1);
  AssignValueReal(result, RandomRange(a, b));
}

void F_IRandom(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, double(IRandom(KVGI64(args, 0))));
}

void F_IRandomRange(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int64_t a = KVGI64(args, 0);
  const int64_t b = KVGI64(args, 1);
  AssignValueReal(result, double(IRandomRange(a, b)));
}

void F_RandomUseOldVersion(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  SetRandomVersion(KVGI32(args, 0) > 0);
  AssignValueReal(result, 0.0);
}

void F_RandomSetSeed(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  SeedRandom(KVGU32(args, 0));
  AssignValueReal(result, 0.0);
}

void F_RandomGetSeed(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  AssignValueReal(result, double(GetRandomSeed()));
}

void F_Randomize(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  AssignValueReal(result, double(RandomizeSeed()));
}

void ChooseValue(ScriptValue& result, int n, ScriptValue** values) {
  if (n <= 0) {
    AssignValueReal(result, 0.0);
    return;
  }
  CopyValue(result, *values[PickIndex(n)]);
}

void F_Choose(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc <= 0) {
    AssignValueReal(result, 0.0);
    return;
  }
  CopyValue(result, args[PickIndex(argc)]);
}

void RegisterRandomFunctions() {
  AddBuiltinFunction("random", F_Random, 1, 0);
  AddBuiltinFunction("random_range", F_RandomRange, 2, 0);
  AddBuiltinFunction("irandom", F_IRandom, 1, 0);
  AddBuiltinFunction("irandom_range", F_IRandomRange, 2, 0);
  AddBuiltinFunction("random_use_old_version", F_RandomUseOldVersion, 1, 0);
  AddBuiltinFunction("random_set_seed", F_RandomSetSeed, 1, 0);
  AddBuiltinFunction("random_get_seed", F_RandomGetSeed, 0, 0);
  AddBuiltinFunction("randomize", F_Randomize, 0, 0);
  AddBuiltinFunction("randomise", F_Randomize, 0, 0);
}

void RegisterChooseFunction() { AddBuiltinFunction("choose", F_Choose, -1, 0); }

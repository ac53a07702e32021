// The sizes at which games build arrays and maps in a loop: appending two
// million elements one by one then summing them, and 200,000 string keys
// ("k" + string(i)) set then read through the ds_map built-ins. Each
// iteration runs the whole program, as compiled game code would, through
// the value operators and the built-in calls by index; bench/lua/ holds the
// same programs for the side-by-side run with Lua.
#include <benchmark/benchmark.h>

#include "runtime/Base/Value.h"
#include "runtime/Base/ValueOperators.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_Array.h"
#include "runtime/Function/Function_DsList.h"

namespace {

int BuiltinIndex(const char* name) {
  int index = -1;
  FindFunctionIndex(name, &index);
  return index;
}

void BM_AppendThenSum(benchmark::State& state) {
  const int count = int(state.range(0));
  for (auto _ : state) {
    ScriptValue array = MakeUndefinedValue();
    for (int i = 0; i < count; ++i) WriteVariableSlot(array, MakeRealValue(i), i);
    ScriptValue sum = MakeRealValue(0);
    ScriptValue element = MakeUndefinedValue();
    for (int i = 0; i < count; ++i) {
      ReadVariableSlot(element, array, i);
      AddValues(&sum, sum, element);
    }
    benchmark::DoNotOptimize(sum.real);
    FreeValue(array);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendThenSum)->Arg(2000000)->Unit(benchmark::kMillisecond);

void BM_DsMapStringKeysSetThenGet(benchmark::State& state) {
  const int count = int(state.range(0));
  if (BuiltinIndex("ds_map_create") < 0) {
    RegisterDsFunctions();
    RegisterConversionFunctions();
  }
  const int create = BuiltinIndex("ds_map_create");
  const int set = BuiltinIndex("ds_map_set");
  const int find = BuiltinIndex("ds_map_find_value");
  const int destroy = BuiltinIndex("ds_map_destroy");
  const int string = BuiltinIndex("string");
  ScriptValue prefix = MakeUndefinedValue();
  AssignValueString(prefix, "k");
  for (auto _ : state) {
    ScriptValue map = MakeUndefinedValue();
    CallBuiltinByIndex(create, map, nullptr, nullptr, 0, nullptr);
    ScriptValue args[3] = {map, MakeUndefinedValue(), MakeUndefinedValue()};
    ScriptValue number = MakeUndefinedValue();
    ScriptValue result = MakeUndefinedValue();
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < count; ++i) {
        ScriptValue index = MakeRealValue(i);
        CallBuiltinByIndex(string, number, nullptr, nullptr, 1, &index);
        AddValues(&args[1], prefix, number);
        args[2] = MakeRealValue(i);
        CallBuiltinByIndex(pass == 0 ? set : find, result, nullptr, nullptr, pass == 0 ? 3 : 2, args);
      }
    }
    benchmark::DoNotOptimize(result.real);
    CallBuiltinByIndex(destroy, result, nullptr, nullptr, 1, &map);
    FreeValue(args[1]);
    FreeValue(number);
  }
  FreeValue(prefix);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DsMapStringKeysSetThenGet)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

// Cost of one built-in call by index: through the registry's record, with
// the result cleared and the built-in's name set, arguments read by the
// getters.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"

namespace {

void AddTwoReals(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  result = MakeRealValue(KVGR(args, 0) + KVGR(args, 1));
}

void ClampInt(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int32_t value = KVGI32(args, 0);
  const int32_t low = KVGI32(args, 1);
  const int32_t high = KVGI32(args, 2);
  result = MakeRealValue(value < low ? low : value > high ? high : value);
}

void TextLength(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char* text = KVGS(args, 0);
  int length = 0;
  while (text[length]) ++length;
  result = MakeRealValue(length);
}

// Registers the handler among enough others that its index is realistic.
int Register(const char* name, BuiltinFunction handler, int argc) {
  FreeBuiltinFunctions();
  for (int n = 0; n < 2000; ++n) AddBuiltinFunction(("filler_" + std::to_string(n)).c_str(), AddTwoReals, 2, 0);
  AddBuiltinFunction(name, handler, argc, 0);
  int index = -1;
  FindFunctionIndex(name, &index);
  return index;
}

void BM_CallTwoRealArguments(benchmark::State& state) {
  const int index = Register("bench_add", AddTwoReals, 2);
  ScriptValue args[2] = {MakeRealValue(1.5), MakeRealValue(2.25)};
  ScriptValue result = MakeUndefinedValue();
  for (auto _ : state) {
    CallBuiltinByIndex(index, result, nullptr, nullptr, 2, args);
    benchmark::DoNotOptimize(result.real);
    benchmark::ClobberMemory();
  }
  FreeBuiltinFunctions();
}
BENCHMARK(BM_CallTwoRealArguments);

void BM_CallThreeIntegerArguments(benchmark::State& state) {
  const int index = Register("bench_clamp", ClampInt, 3);
  ScriptValue args[3] = {MakeRealValue(17.7), MakeInt32Value(0), MakeRealValue(10.0)};
  ScriptValue result = MakeUndefinedValue();
  for (auto _ : state) {
    CallBuiltinByIndex(index, result, nullptr, nullptr, 3, args);
    benchmark::DoNotOptimize(result.real);
    benchmark::ClobberMemory();
  }
  FreeBuiltinFunctions();
}
BENCHMARK(BM_CallThreeIntegerArguments);

// A number read as text: printed into the scratch area (reset once per
// 1000 calls, as the frame loop would).
void BM_CallNumberAsText(benchmark::State& state) {
  const int index = Register("bench_length", TextLength, 1);
  ScriptValue args[1] = {MakeRealValue(12345.5)};
  ScriptValue result = MakeUndefinedValue();
  int calls = 0;
  for (auto _ : state) {
    CallBuiltinByIndex(index, result, nullptr, nullptr, 1, args);
    benchmark::DoNotOptimize(result.real);
    if (++calls == 1000) {
      ResetScratchText();
      calls = 0;
    }
  }
  ResetScratchText();
  FreeBuiltinFunctions();
}
BENCHMARK(BM_CallNumberAsText);

}  // namespace

// The hottest value operations of compiled code: number arithmetic and
// comparison (inline, allocation-free), string concatenation, and array
// element access through the slot routines.
#include <benchmark/benchmark.h>

#include "runtime/Base/Value.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Base/ValueOperators.h"

namespace {

void BM_RealPlusReal(benchmark::State& state) {
  ScriptValue a = MakeRealValue(1.5);
  ScriptValue b = MakeRealValue(2.25);
  ScriptValue result;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    AddValues(&result, a, b);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_RealPlusReal);

void BM_RealAddAssign(benchmark::State& state) {
  ScriptValue total = MakeRealValue(0);
  ScriptValue step = MakeRealValue(0.5);
  for (auto _ : state) {
    benchmark::DoNotOptimize(step);
    AddAssignValue(total, step);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_RealAddAssign);

void BM_RealLessThanReal(benchmark::State& state) {
  ScriptValue a = MakeRealValue(1.5);
  ScriptValue b = MakeRealValue(2.25);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    const bool less = CompareValues(a, b, ComparisonEpsilon, true) < 0;
    benchmark::DoNotOptimize(less);
  }
}
BENCHMARK(BM_RealLessThanReal);

void BM_Int32LessThanReal(benchmark::State& state) {
  ScriptValue a = MakeInt32Value(3);
  ScriptValue b = MakeRealValue(2.25);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    const bool less = CompareValues(a, b, ComparisonEpsilon, true) < 0;
    benchmark::DoNotOptimize(less);
  }
}
BENCHMARK(BM_Int32LessThanReal);

void BM_StringConcatenation(benchmark::State& state) {
  ScriptValue left = MakeUndefinedValue();
  ScriptValue right = MakeUndefinedValue();
  AssignValueString(left, "player_name_");
  AssignValueString(right, "score");
  for (auto _ : state) {
    ScriptValue joined;
    AddValues(&joined, left, right);
    benchmark::DoNotOptimize(joined.string);
    FreeValue(joined);
  }
  FreeValue(left);
  FreeValue(right);
}
BENCHMARK(BM_StringConcatenation);

void BM_StringCopyAndRelease(benchmark::State& state) {
  ScriptValue text = MakeUndefinedValue();
  AssignValueString(text, "shared");
  ScriptValue slot = MakeUndefinedValue();
  for (auto _ : state) {
    CopyValue(slot, text);
    benchmark::DoNotOptimize(slot);
    FreeValue(slot);
    slot = MakeUndefinedValue();
  }
  FreeValue(text);
}
BENCHMARK(BM_StringCopyAndRelease);

constexpr int kElements = 256;

ScriptValue MakeNumberArray() {
  ScriptValue array = MakeUndefinedValue();
  for (int i = 0; i < kElements; ++i) WriteVariableSlot(array, MakeRealValue(i), i);
  return array;
}

void BM_ArrayElementRead(benchmark::State& state) {
  ScriptValue array = MakeNumberArray();
  ScriptValue result = MakeRealValue(0);
  int index = 0;
  for (auto _ : state) {
    ReadVariableSlot(result, array, index);
    benchmark::DoNotOptimize(result);
    index = (index + 1) & (kElements - 1);
  }
  FreeValue(array);
}
BENCHMARK(BM_ArrayElementRead);

void BM_ArrayElementWrite(benchmark::State& state) {
  ScriptValue array = MakeNumberArray();
  const ScriptValue value = MakeRealValue(7);
  int index = 0;
  for (auto _ : state) {
    WriteVariableSlot(array, value, index);
    benchmark::ClobberMemory();
    index = (index + 1) & (kElements - 1);
  }
  FreeValue(array);
}
BENCHMARK(BM_ArrayElementWrite);

void BM_ArrayElementPointer(benchmark::State& state) {
  ScriptValue array = MakeNumberArray();
  int index = 0;
  double sum = 0;
  for (auto _ : state) {
    sum += GetArrayElementPointer(array, index)->real;
    index = (index + 1) & (kElements - 1);
  }
  benchmark::DoNotOptimize(sum);
  FreeValue(array);
}
BENCHMARK(BM_ArrayElementPointer);

}  // namespace

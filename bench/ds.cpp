// The ds map and list against the standard containers holding the same
// values: map set / find / delete of number and text keys, list append and
// read. Each iteration runs the whole cycle over `range(0)` keys or items,
// so the figures compare per-element cost.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/DataStructures/DsList.h"
#include "runtime/DataStructures/DsMap.h"

namespace {

std::vector<double> NumberKeys(int64_t count) {
  std::vector<double> keys;
  for (int64_t i = 0; i < count; ++i) keys.push_back(double(i * 7 + 1));
  return keys;
}

std::vector<std::string> TextKeys(int64_t count) {
  std::vector<std::string> keys;
  for (int64_t i = 0; i < count; ++i) keys.push_back("key_" + std::to_string(i * 7 + 1));
  return keys;
}

// ---------------------------------------------------------------------------
// Maps with number keys

void BM_DsMapNumberKeys(benchmark::State& state) {
  const std::vector<double> keys = NumberKeys(state.range(0));
  for (auto _ : state) {
    CDS_Map map;
    for (double key : keys) map.Set(MakeRealValue(key), MakeRealValue(key));
    double sum = 0;
    for (double key : keys) sum += map.Find(MakeRealValue(key))->value.real;
    for (double key : keys) map.Delete(MakeRealValue(key));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DsMapNumberKeys)->Arg(16)->Arg(256)->Arg(4096)->Arg(200000);

void BM_StdUnorderedMapNumberKeys(benchmark::State& state) {
  const std::vector<double> keys = NumberKeys(state.range(0));
  for (auto _ : state) {
    std::unordered_map<double, double> map;
    for (double key : keys) map[key] = key;
    double sum = 0;
    for (double key : keys) sum += map.find(key)->second;
    for (double key : keys) map.erase(key);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdUnorderedMapNumberKeys)->Arg(16)->Arg(256)->Arg(4096)->Arg(200000);

// ---------------------------------------------------------------------------
// Maps with text keys (the keys' texts are made once, as a script's
// literals are)

void BM_DsMapTextKeys(benchmark::State& state) {
  const std::vector<std::string> texts = TextKeys(state.range(0));
  std::vector<ScriptValue> keys(texts.size(), MakeUndefinedValue());
  for (size_t i = 0; i < texts.size(); ++i) AssignValueString(keys[i], texts[i].c_str());
  for (auto _ : state) {
    CDS_Map map;
    for (const ScriptValue& key : keys) map.Set(key, MakeRealValue(1));
    double sum = 0;
    for (const ScriptValue& key : keys) sum += map.Find(key)->value.real;
    for (const ScriptValue& key : keys) map.Delete(key);
    benchmark::DoNotOptimize(sum);
  }
  for (ScriptValue& key : keys) FreeValue(key);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DsMapTextKeys)->Arg(16)->Arg(256)->Arg(4096)->Arg(200000);

void BM_StdUnorderedMapTextKeys(benchmark::State& state) {
  const std::vector<std::string> keys = TextKeys(state.range(0));
  for (auto _ : state) {
    std::unordered_map<std::string, double> map;
    for (const std::string& key : keys) map[key] = 1;
    double sum = 0;
    for (const std::string& key : keys) sum += map.find(key)->second;
    for (const std::string& key : keys) map.erase(key);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdUnorderedMapTextKeys)->Arg(16)->Arg(256)->Arg(4096)->Arg(200000);

// ---------------------------------------------------------------------------
// Lists

void BM_DsListAddRead(benchmark::State& state) {
  const int64_t count = state.range(0);
  for (auto _ : state) {
    CDS_List list;
    for (int64_t i = 0; i < count; ++i) list.Add(MakeRealValue(double(i)));
    double sum = 0;
    for (int32_t i = 0; i < list.Count(); ++i) sum += list.GetItem(i)->real;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DsListAddRead)->Arg(16)->Arg(256)->Arg(4096)->Arg(200000);

void BM_StdVectorAddRead(benchmark::State& state) {
  const int64_t count = state.range(0);
  for (auto _ : state) {
    std::vector<double> list;
    for (int64_t i = 0; i < count; ++i) list.push_back(double(i));
    double sum = 0;
    for (size_t i = 0; i < list.size(); ++i) sum += list[i];
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StdVectorAddRead)->Arg(16)->Arg(256)->Arg(4096)->Arg(200000);

void BM_DsListAddReadTexts(benchmark::State& state) {
  const int64_t count = state.range(0);
  ScriptValue text = MakeUndefinedValue();
  AssignValueString(text, "a shared text");
  for (auto _ : state) {
    CDS_List list;
    for (int64_t i = 0; i < count; ++i) list.Add(text);
    size_t total = 0;
    for (int32_t i = 0; i < list.Count(); ++i) total += GetValueString(*list.GetItem(i))[0];
    benchmark::DoNotOptimize(total);
  }
  FreeValue(text);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DsListAddReadTexts)->Arg(256);

void BM_StdVectorAddReadTexts(benchmark::State& state) {
  const int64_t count = state.range(0);
  const std::string text = "a shared text";
  for (auto _ : state) {
    std::vector<std::string> list;
    for (int64_t i = 0; i < count; ++i) list.push_back(text);
    size_t total = 0;
    for (size_t i = 0; i < list.size(); ++i) total += list[i][0];
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StdVectorAddReadTexts)->Arg(256);

}  // namespace

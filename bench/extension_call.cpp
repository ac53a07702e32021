// Cost of one call of an external library function through the extension
// layer: argument conversion into fixed slots, the call form picked from a
// table by the signature, and the result converted back; beside it the same
// native function called directly.
#include <benchmark/benchmark.h>

#include <string>

#include "host/win32/SharedLibrary.h"
#include "runtime/Base/Value.h"
#include "runtime/Extension/ExternalLibraries.h"
#include "runtime/IO/Sandbox.h"

namespace {

constexpr const char* kLibrary = "recorder_extension.so";

int32_t DefineAdd() {
  SetBundleFolder(BENCH_EXTENSION_DIR);
  const bool reals[2] = {false, false};
  return DLL_Define(kLibrary, "rec_plain_add", 0, 2, reals, false);
}

void BM_ExtensionCallTwoReals(benchmark::State& state) {
  const int32_t id = DefineAdd();
  if (id < 0) {
    state.SkipWithError("recorder library not found");
    return;
  }
  ScriptValue args[2] = {MakeRealValue(1.5), MakeRealValue(2.5)};
  ScriptValue result = MakeUndefinedValue();
  for (auto _ : state) {
    DLL_Call(id, 2, args, &result);
    benchmark::DoNotOptimize(result.real);
  }
}
BENCHMARK(BM_ExtensionCallTwoReals);

void BM_DirectCallTwoReals(benchmark::State& state) {
  void* library = HostLoadLibrary(std::string(BENCH_EXTENSION_DIR) + kLibrary, nullptr);
  auto add = reinterpret_cast<double (*)(double, double)>(HostFindSymbol(library, "rec_plain_add"));
  if (add == nullptr) {
    state.SkipWithError("recorder library not found");
    return;
  }
  double a = 1.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(add(a, 2.5));
  }
}
BENCHMARK(BM_DirectCallTwoReals);

}  // namespace

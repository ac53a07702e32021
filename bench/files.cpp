// Small files through the sandbox, as games read and write settings and
// saves: a 1 KB file loaded from and saved into the save area, each call
// resolving its name and opening the file beneath the save area's folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"

namespace {

std::string MakeSaveArea() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bench_files_save";
  std::filesystem::create_directories(folder / "slots");
  SetSaveAreaFolder(folder.c_str());
  return folder.string();
}

void BM_LoadSmallFileFromSaveArea(benchmark::State& state) {
  const std::string folder = MakeSaveArea();
  const std::string bytes(1024, 'x');
  SaveFileData("slots/small.dat", bytes.data(), int64_t(bytes.size()));
  for (auto _ : state) {
    int64_t size = 0;
    uint8_t* loaded = LoadFileFromSaveArea("slots/small.dat", &size);
    benchmark::DoNotOptimize(loaded);
    MemoryManager::Free(loaded);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadSmallFileFromSaveArea);

void BM_SaveSmallFileIntoSaveArea(benchmark::State& state) {
  const std::string folder = MakeSaveArea();
  const std::string bytes(1024, 'x');
  for (auto _ : state) SaveFileData("slots/small.dat", bytes.data(), int64_t(bytes.size()));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveSmallFileIntoSaveArea);

}  // namespace

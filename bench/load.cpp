// Loading a large game data file, from reading the file to the end of the
// prepare sequence's script step, next to a plain read of the same file:
// the load should cost little more than the read.
//
// The file (about 100 MB) holds 200,000 scripts bound to 200,000 code
// entries, a language table of 200,000 entries in four languages, and bulk
// data that the loader hands on without reading.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "gamedata/tool/DataWriter.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Run/GameData.h"
#include "runtime/Script/Script.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "runtime/Variable/VariableAccess.h"

namespace {

constexpr int kRecordCount = 200000;
constexpr int kLanguageCount = 4;
constexpr size_t kBulkBytes = 64u << 20;

datawriter::GameDescription LargeGame() {
  datawriter::GameDescription game;
  game.header->gameName = "LoadBenchmark";
  std::vector<datawriter::CodeEntryDescription> code(kRecordCount);
  std::vector<std::optional<datawriter::ScriptDescription>> scripts(kRecordCount);
  for (int i = 0; i < kRecordCount; ++i) {
    const std::string name = "scr_" + std::to_string(i);
    code[size_t(i)].name = "tsl_Script_" + name;
    code[size_t(i)].byteCode.assign(16, 0);
    scripts[size_t(i)] = datawriter::ScriptDescription{name, i};
  }
  game.code = std::move(code);
  game.scripts = std::move(scripts);

  datawriter::LanguageTableDescription language;
  for (int l = 0; l < kLanguageCount; ++l) language.languages.push_back("lang" + std::to_string(l));
  for (int i = 0; i < kRecordCount; ++i) {
    datawriter::LanguageEntryDescription entry;
    entry.key = "key_" + std::to_string(i);
    for (int l = 0; l < kLanguageCount; ++l) {
      entry.texts.push_back("text " + std::to_string(i) + " in language " + std::to_string(l));
    }
    language.entries.push_back(std::move(entry));
  }
  game.language = std::move(language);

  // Bulk data stands in for texture and audio blobs.
  game.extraChunks.push_back({"DAFL", [](datawriter::ImageWriter& writer) {
                                writer.Zeros(kBulkBytes);
                              }});
  return game;
}

const std::string& LargeGameFile() {
  static const std::string path = [] {
    const std::string file = (std::filesystem::temp_directory_path() / "bench_load_data.win").string();
    std::string error;
    if (!datawriter::WriteGameDataFile(LargeGame(), file, &error)) std::abort();
    return file;
  }();
  return path;
}

void ReleaseLoadedGame() {
  FreeGameData();
  Script_Free();
  FreeBuiltinFunctions();
  if (GlobalScope != nullptr) DisposeObject(GlobalScope, false);
  GlobalScope = nullptr;
}

// The start-up's share of the load: the file read, both passes over the
// chunks and the script step of the prepare sequence.
void BM_LoadGameData(benchmark::State& state) {
  HeadlessMode = true;
  if (BuiltinVariableCount() == 0) InitBuiltinVariables();
  const std::string& file = LargeGameFile();
  for (auto _ : state) {
    Settings.dataFilePath = file;
    if (!RunnerLoadGame()) state.SkipWithError("the data file did not load");
    const DataView image = GameDataImage();
    ScanGameDataHeader(image.Bytes(), image.Size());
    if (!LoadGameData() || !Script_Prepare()) state.SkipWithError("the game did not prepare");
    state.PauseTiming();
    ReleaseLoadedGame();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(file)));
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMillisecond);

// The floor: the same file read whole into memory.
void BM_ReadFileOnly(benchmark::State& state) {
  const std::string& file = LargeGameFile();
  for (auto _ : state) {
    int64_t size = 0;
    uint8_t* bytes = LoadWholeFile(file.c_str(), &size);
    benchmark::DoNotOptimize(bytes);
    MEM_FREE(bytes);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(file)));
}
BENCHMARK(BM_ReadFileOnly)->Unit(benchmark::kMillisecond);

}  // namespace

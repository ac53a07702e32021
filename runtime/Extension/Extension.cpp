#include "runtime/Extension/Extension.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "runtime/Base/Random.h"
#include "runtime/Base/Value.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Code/Constants.h"
#include "runtime/Extension/ExternalLibraries.h"
#include "runtime/IO/FileSystem.h"
#include "runtime/Object/Instance.h"
#include "runtime/Run/GameData.h"
#include "runtime/Script/Script.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

// A package of this name is dropped at preparation.
constexpr const char* kDroppedPackageName = "KivoGames";
// Longest library path and error text handed on, as the format's buffers.
constexpr size_t kPathLimit = 1023;

// The id tables hold an entry for every id up to the largest: a data file
// could name any 32-bit id, so ids past this bound are refused instead of
// sizing the tables by them.
constexpr int32_t kLargestExtensionId = 1 << 20;

// Call kinds of the id tables.
constexpr int32_t kCallExternal = 0;
constexpr int32_t kCallNone = -1;

struct ExtensionState {
  std::vector<std::unique_ptr<CExtensionPackage>> owned;
  std::vector<CExtensionPackage*> table;  // chunk order; null = empty or dropped
  int32_t largestId = 0;
  std::vector<CExtensionFunction*> functionById;
  std::vector<int32_t> externalIdById;
  std::vector<int32_t> callKindById;
};
ExtensionState state;

// ---------------------------------------------------------------------------
// Reading the chunk

// Reads a text offset; no text (offset 0) leaves `text` empty.
bool ReadText(const DataView& image, const DataView& record, uint64_t at, std::string& text) {
  uint32_t offset = 0;
  const char* found = nullptr;
  if (!record.ReadU32(at, offset) || !ImageText(image, offset, found)) return false;
  text = found != nullptr ? found : "";
  return true;
}

// The record at a file offset, viewed to the end of the image; it must hold
// at least `minimum` bytes.
bool RecordAt(const DataView& image, uint32_t offset, uint64_t minimum, DataView& record) {
  return image.Sub(offset, image.Size() - uint64_t(std::min<uint64_t>(offset, image.Size())), record) &&
         record.Holds(0, minimum);
}

// A signed count of u32 offsets following `at`; 0 or less means none. The
// offsets must fit the record.
bool ReadCount(const DataView& record, uint64_t at, int32_t& count) {
  if (!record.ReadI32(at, count)) return false;
  if (count <= 0) {
    count = 0;
    return true;
  }
  return record.Holds(at + 4, uint64_t(count) * 4);
}

bool ReadFunction(const DataView& image, uint32_t offset, CExtensionFunction& function) {
  DataView record;
  int32_t arguments = 0;
  if (!RecordAt(image, offset, 24, record) || !ReadText(image, record, 0, function.name) ||
      !record.ReadI32(4, function.id) || !record.ReadI32(8, function.kind) ||
      !record.ReadI32(12, function.resultType) || !ReadText(image, record, 16, function.externalName) ||
      !record.ReadI32(20, arguments)) {
    return false;
  }
  function.argumentCount = arguments;
  const int32_t stored = std::clamp(arguments, 0, kExtensionMaxStoredArguments);
  if (arguments > 0 && !record.Holds(24, uint64_t(arguments) * 4)) return false;
  for (int32_t i = 0; i < stored; ++i) {
    int32_t type = 0;
    record.ReadI32(24 + uint64_t(i) * 4, type);
    function.SetArgumentType(i, type);
  }
  return true;
}

bool ReadFile(const DataView& image, uint32_t offset, CExtensionFile& file) {
  DataView record;
  int32_t count = 0;
  if (!RecordAt(image, offset, 20, record) || !ReadText(image, record, 0, file.name) ||
      !ReadText(image, record, 4, file.finalFunction) || !ReadText(image, record, 8, file.initFunction) ||
      !record.ReadI32(12, file.kind) || !ReadCount(record, 16, count)) {
    return false;
  }
  file.SetFunctionCount(count);
  for (int32_t i = 0; i < count; ++i) {
    uint32_t functionOffset = 0;
    record.ReadU32(20 + uint64_t(i) * 4, functionOffset);
    if (functionOffset != 0 && !ReadFunction(image, functionOffset, *file.functions[size_t(i)])) return false;
  }
  return true;
}

bool ReadPackage(const DataView& image, uint32_t offset, CExtensionPackage& package) {
  DataView record;
  int32_t count = 0;
  if (!RecordAt(image, offset, 16, record) || !ReadText(image, record, 0, package.name) ||
      !ReadText(image, record, 4, package.secondText) || !ReadText(image, record, 8, package.thirdText) ||
      !ReadCount(record, 12, count)) {
    return false;
  }
  package.SetFileCount(count);
  for (int32_t i = 0; i < count; ++i) {
    uint32_t fileOffset = 0;
    record.ReadU32(16 + uint64_t(i) * 4, fileOffset);
    if (fileOffset != 0 && !ReadFile(image, fileOffset, *package.files[size_t(i)])) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Preparation and calls

template <typename Visit>
void ForEachFunction(const CExtensionPackage& package, Visit&& visit) {
  for (const auto& file : package.files) {
    for (const auto& function : file->functions) visit(*file, *function);
  }
}

CExtensionFunction* FindInPackage(const CExtensionPackage& package, const std::string& name) {
  for (const auto& file : package.files) {
    for (const auto& function : file->functions) {
      if (function->name == name) return function.get();
    }
  }
  return nullptr;
}

bool IdInRange(int32_t id) { return id >= 0 && id <= kLargestExtensionId; }

void DefineFunction(const std::string& folder, const CExtensionFile& file, CExtensionFunction& function) {
  if (!IdInRange(function.id)) {
    OutputConsole->Output("Extension function %s has the id %d, outside 0 to %d: not defined\n",
                          function.name.c_str(), function.id, kLargestExtensionId);
    return;
  }
  const size_t id = size_t(function.id);
  state.functionById[id] = &function;
  bool isString[kExtensionMaxStoredArguments + 1] = {};
  for (int32_t j = 0; j <= kExtensionMaxStoredArguments; ++j) {
    isString[j] = function.GetArgumentType(j) == kExtensionTypeString;
  }
  std::string path = folder + file.name;
  if (path.size() > kPathLimit) path.resize(kPathLimit);
  const int32_t convention = function.kind == 12 ? 0 : 1;
  state.externalIdById[id] = DLL_Define(path.c_str(), function.externalName.c_str(), convention,
                                        function.argumentCount, isString,
                                        function.resultType == kExtensionTypeString);
  state.callKindById[id] = kCallExternal;
}

// Runs one file's initialisation or finalisation function: a script of
// that name first, else a function of the same package.
bool RunFileFunction(const CExtensionPackage& package, const std::string& name, const char* missingFormat) {
  if (name.empty()) return true;
  CInstance* scratch = new CInstance(0.0f, 0.0f, 0, -1, false);
  bool ok = true;
  if (const int script = FindScriptByName(name.c_str()); script >= 0) {
    ScriptValue result = MakeUndefinedValue();
    if (!ExecuteScriptByIndex(script, scratch, scratch, 0, nullptr, &result)) {
      ShowErrorMessage(GetLastErrorText(), true);
      ok = false;
    }
    FreeValue(result);
  } else if (const CExtensionFunction* function = FindInPackage(package, name)) {
    ScriptValue result = MakeUndefinedValue();
    Extension_CallByIndex(function->id, 0, nullptr, &result);
    FreeValue(result);
  } else {
    char text[kPathLimit + 1];
    std::snprintf(text, sizeof(text), missingFormat, name.c_str());
    ShowErrorMessage(text, true);
    ok = false;
  }
  delete scratch;
  return ok;
}

bool RunFileFunctions(bool initialisation) {
  for (CExtensionPackage* package : state.table) {
    if (package == nullptr) continue;
    for (const auto& file : package->files) {
      const std::string& name = initialisation ? file->initFunction : file->finalFunction;
      const char* missing = initialisation ? "Could not locate initialization function %s"
                                           : "Could not locate finalization function %s";
      if (!RunFileFunction(*package, name, missing)) return false;
    }
  }
  return true;
}

template <typename T>
void Resize(std::vector<std::unique_ptr<T>>& items, int32_t count) {
  const size_t wanted = size_t(std::max(count, 0));
  items.resize(std::min(items.size(), wanted));
  while (items.size() < wanted) items.push_back(std::make_unique<T>());
}

}  // namespace

int32_t CExtensionFunction::GetArgumentType(int32_t index) const {
  if (index < 0 || index >= kExtensionMaxStoredArguments) return kExtensionTypeReal;
  return argumentTypes_[index];
}

void CExtensionFunction::SetArgumentType(int32_t index, int32_t type) {
  if (index >= 0 && index < kExtensionMaxStoredArguments) argumentTypes_[index] = type;
}

void CExtensionFile::SetFunctionCount(int32_t count) { Resize(functions, count); }

CExtensionPackage::CExtensionPackage() : name("temp" + std::to_string(RandomUInt32Mod(999))) {}

void CExtensionPackage::SetFileCount(int32_t count) { Resize(files, count); }

bool Extension_Load(const Chunk& chunk, const DataView& image) {
  Extension_Reset();
  uint32_t count = 0;
  if (!chunk.payload.ReadU32(0, count) || !chunk.payload.Holds(4, uint64_t(count) * 4)) {
    ReportDamagedChunk(chunk, "the extension package table runs past the chunk");
    return false;
  }
  state.table.assign(count, nullptr);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t offset = 0;
    chunk.payload.ReadU32(4 + uint64_t(i) * 4, offset);
    if (offset == 0) continue;
    auto package = std::make_unique<CExtensionPackage>();
    if (!ReadPackage(image, offset, *package)) {
      ReportDamagedChunk(chunk, "an extension record leaves the file");
      Extension_Reset();
      return false;
    }
    state.table[i] = package.get();
    state.owned.push_back(std::move(package));
  }
  return true;
}

bool Extension_Prepare() {
  state.largestId = 0;
  for (CExtensionPackage*& package : state.table) {
    if (package == nullptr) continue;
    if (package->name == kDroppedPackageName) {
      package = nullptr;  // the object stays owned; only its slot empties
      continue;
    }
    for (const auto& file : package->files) {
      for (const auto& constant : file->constants) {
        DefineConstantFromText(constant->definition.c_str());
      }
    }
    ForEachFunction(*package, [](const CExtensionFile&, const CExtensionFunction& function) {
      if (IdInRange(function.id)) state.largestId = std::max(state.largestId, function.id);
    });
  }
  const size_t entries = size_t(state.largestId) + 1;
  state.functionById.assign(entries, nullptr);
  state.externalIdById.assign(entries, -1);
  state.callKindById.assign(entries, kCallNone);
  for (CExtensionPackage* package : state.table) {
    if (package == nullptr) continue;
    const std::string folder = GetGameDirectory();
    for (const auto& file : package->files) {
      for (const auto& function : file->functions) {
        function->package = package;
        DefineFunction(folder, *file, *function);
      }
    }
  }
  return true;
}

int32_t Extension_FindFunction(const char* name) {
  if (name == nullptr) return -1;
  for (const CExtensionPackage* package : state.table) {
    if (package == nullptr) continue;
    if (const CExtensionFunction* function = FindInPackage(*package, name)) return function->id;
  }
  return -1;
}

bool Extension_CallByIndex(int32_t id, int32_t argc, ScriptValue* args, ScriptValue* result) {
  if (id < 0 || size_t(id) >= state.callKindById.size() || state.functionById[size_t(id)] == nullptr) return false;
  if (state.callKindById[size_t(id)] != kCallExternal) return false;
  DLL_Call(state.externalIdById[size_t(id)], argc, args, result);
  return true;
}

bool Extension_CallById(int32_t index, int32_t argc, ScriptValue* args, ScriptValue* result) {
  const int32_t id = index - EXTENSION_FUNCTION_BASE;
  if (id < 0 || size_t(id) >= state.callKindById.size() || state.callKindById[size_t(id)] != kCallExternal) {
    return false;
  }
  DLL_Call(state.externalIdById[size_t(id)], argc, args, result);
  return true;
}

bool Extension_RunInitFunctions() { return RunFileFunctions(true); }
bool Extension_RunFinalFunctions() { return RunFileFunctions(false); }

const std::vector<CExtensionPackage*>& ExtensionPackages() { return state.table; }

void Extension_AddPackage(std::unique_ptr<CExtensionPackage> package) {
  state.table.push_back(package.get());
  state.owned.push_back(std::move(package));
}

void Extension_Reset() { state = ExtensionState(); }

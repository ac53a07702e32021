#include "runtime/Extension/ExternalLibraries.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/win32/SharedLibrary.h"
#include "runtime/Base/Value.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Function/Function_DsMap.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Support/Console.h"

namespace {

struct DllFunctionRecord {
  std::string resolvedPath;  // the key by which libraries are shared and freed
  void* library = nullptr;   // null once freed
  std::string functionName;
  void* entry = nullptr;
  bool decorated = false;  // found only under the "_name@N" form
  int32_t argumentCount = 0;
  std::array<bool, kDllMaxArguments> argumentIsString{};
  bool resultIsString = false;
};

// Ids are positions and are never reused.
std::vector<DllFunctionRecord>& Records() {
  static std::vector<DllFunctionRecord> records;
  return records;
}

// ---------------------------------------------------------------------------
// Call forms: one native signature per pattern of argument types and result
// type, chosen by a table lookup; nothing is built at call time. On this
// platform both calling conventions are the same call.

using RealSlots = const double*;
using TextSlots = const char* const*;

template <bool IsString>
using NativeArgument = std::conditional_t<IsString, const char*, double>;

template <bool IsString>
NativeArgument<IsString> Slot(RealSlots reals, TextSlots texts, size_t i) {
  if constexpr (IsString) {
    return texts[i];
  } else {
    return reals[i];
  }
}

template <typename Result, unsigned Mask, size_t... I>
Result CallWith(void* entry, RealSlots reals, TextSlots texts, std::index_sequence<I...>) {
  using Native = Result (*)(NativeArgument<((Mask >> I) & 1u) != 0>...);
  return reinterpret_cast<Native>(entry)(Slot<((Mask >> I) & 1u) != 0>(reals, texts, I)...);
}

template <typename Result>
using CallForm = Result (*)(void*, RealSlots, TextSlots);

template <typename Result, size_t Count, unsigned Mask>
Result CallForm_(void* entry, RealSlots reals, TextSlots texts) {
  return CallWith<Result, Mask>(entry, reals, texts, std::make_index_sequence<Count>{});
}

// Up to four arguments: every mix of reals and strings, indexed by
// (1 << count) - 1 + mask, so 31 forms per result type.
template <typename Result, size_t Count, unsigned... Masks>
constexpr void FillMixed(std::array<CallForm<Result>, 31>& forms, std::integer_sequence<unsigned, Masks...>) {
  ((forms[(1u << Count) - 1 + Masks] = &CallForm_<Result, Count, Masks>), ...);
}

template <typename Result>
constexpr std::array<CallForm<Result>, 31> MixedForms() {
  std::array<CallForm<Result>, 31> forms{};
  FillMixed<Result, 0>(forms, std::make_integer_sequence<unsigned, 1>{});
  FillMixed<Result, 1>(forms, std::make_integer_sequence<unsigned, 2>{});
  FillMixed<Result, 2>(forms, std::make_integer_sequence<unsigned, 4>{});
  FillMixed<Result, 3>(forms, std::make_integer_sequence<unsigned, 8>{});
  FillMixed<Result, 4>(forms, std::make_integer_sequence<unsigned, 16>{});
  return forms;
}

// Five to sixteen arguments, all reals, indexed by the count.
template <typename Result, size_t... Counts>
constexpr std::array<CallForm<Result>, kDllMaxArguments + 1> RealForms(std::index_sequence<Counts...>) {
  return {&CallForm_<Result, Counts, 0u>...};
}

constexpr auto kMixedRealResult = MixedForms<double>();
constexpr auto kMixedTextResult = MixedForms<const char*>();
constexpr auto kRealsRealResult = RealForms<double>(std::make_index_sequence<kDllMaxArguments + 1>{});
constexpr auto kRealsTextResult = RealForms<const char*>(std::make_index_sequence<kDllMaxArguments + 1>{});

template <typename Result>
Result Invoke(const DllFunctionRecord& record, RealSlots reals, TextSlots texts,
              const std::array<CallForm<Result>, 31>& mixed,
              const std::array<CallForm<Result>, kDllMaxArguments + 1>& allReals) {
  const int32_t count = record.argumentCount;
  if (count > kDllMaxMixedArguments) return allReals[size_t(count)](record.entry, reals, texts);
  unsigned mask = 0;
  for (int32_t i = 0; i < count; ++i) mask |= unsigned(record.argumentIsString[size_t(i)]) << i;
  return mixed[(1u << count) - 1 + mask](record.entry, reals, texts);
}

// ---------------------------------------------------------------------------
// Engine callbacks handed to a library's "RegisterCallbacks" function. They
// may run on the library's own threads: posting takes the request list's
// lock, the map additions the ds lock.

void PostEventCallback(int32_t map, int32_t subtype) { PostAsyncEvent(map, subtype); }

int32_t MakeMapCallback(int32_t count, ...) {
  std::vector<DsMapPair> pairs;
  va_list entries;
  va_start(entries, count);
  for (int32_t i = 0; i < count; ++i) {
    DsMapPair pair;
    pair.key = va_arg(entries, const char*);
    pair.number = va_arg(entries, double);
    pair.text = va_arg(entries, const char*);
    pairs.push_back(pair);
  }
  va_end(entries);
  return CreateDsMapFromPairs(int32_t(pairs.size()), pairs.data());
}

void AddRealCallback(int32_t map, const char* key, double value) { DsMapAddRealLocked(map, key, value); }
void AddTextCallback(int32_t map, const char* key, const char* value) { DsMapAddStringLocked(map, key, value); }

void HandOverCallbacks(void* entry) {
  using Register = void (*)(void*, void*, void*, void*);
  reinterpret_cast<Register>(entry)(reinterpret_cast<void*>(&PostEventCallback),
                                    reinterpret_cast<void*>(&MakeMapCallback),
                                    reinterpret_cast<void*>(&AddRealCallback),
                                    reinterpret_cast<void*>(&AddTextCallback));
}

// ---------------------------------------------------------------------------
// Definition

// The install-folder path of a library name; "" when the name leaves the
// folder (the save area and allow-listed folders never supply code).
std::string InstallFolderPath(const char* name) {
  const std::string path = BundlePathOf(name);
  const char* folder = BundleDirectory();
  if (path.empty() || folder == nullptr || folder[0] == '\0') return "";
  if (path.compare(0, std::strlen(folder), folder) != 0) return "";
  return path;
}

// The handle of a library already loaded under that path, else a new load.
void* LibraryFor(const std::string& path) {
  void* shared = nullptr;
  for (const DllFunctionRecord& record : Records()) {
    if (record.resolvedPath == path) shared = record.library;
  }
  if (shared != nullptr) return shared;
  std::string reason;
  void* library = path.empty() ? nullptr : HostLoadLibrary(path, &reason);
  if (library == nullptr) {
    OutputConsole->Output("LoadLibraryA failed with error code %d\n", 126);
    if (!reason.empty()) DebugConsole->Output("%s\n", reason.c_str());
  }
  return library;
}

// The plain name first; then the decorated callee-cleanup name, whose
// number is the bytes of the arguments (8 per real, 4 per string).
void* FindEntry(void* library, const char* name, int32_t count, const bool* isString, bool& decorated) {
  decorated = false;
  if (void* entry = HostFindSymbol(library, name)) return entry;
  int32_t bytes = 0;
  for (int32_t i = 0; i < count; ++i) bytes += isString[i] ? 4 : 8;
  char decoratedName[1100];
  std::snprintf(decoratedName, sizeof(decoratedName), "_%s@%d", name, bytes);
  decorated = true;
  return HostFindSymbol(library, decoratedName);
}

}  // namespace

int32_t DLL_Define(const char* libraryPath, const char* functionName, int32_t, int32_t argumentCount,
                   const bool* argumentIsString, bool resultIsString) {
  if (functionName == nullptr) functionName = "";
  if (argumentCount > kDllMaxArguments) {
    OutputConsole->Output("ERROR :: DLL_Define :: function %s has too many parameters (limit 16) - has %d\n",
                          functionName, argumentCount);
    return -1;
  }
  if (argumentCount < 0) argumentCount = 0;
  if (argumentCount > kDllMaxMixedArguments) {
    for (int32_t i = 0; i < argumentCount; ++i) {
      if (argumentIsString[i]) {
        OutputConsole->Output(
            "ERROR :: DLL_Define :: function %s has more than 4 parameters and they are not all numbers\n",
            functionName);
        return -1;
      }
    }
  }
  const std::string path = InstallFolderPath(libraryPath != nullptr ? libraryPath : "");
  void* library = LibraryFor(path);
  if (library == nullptr) return -1;

  DllFunctionRecord record;
  record.resolvedPath = path;
  record.library = library;
  record.functionName = functionName;
  record.entry = FindEntry(library, functionName, argumentCount, argumentIsString, record.decorated);
  if (record.entry == nullptr) return -1;
  record.argumentCount = argumentCount;
  for (int32_t i = 0; i < argumentCount; ++i) record.argumentIsString[size_t(i)] = argumentIsString[i];
  record.resultIsString = resultIsString;
  Records().push_back(std::move(record));
  // The library learns how to post events, whether or not calls are off.
  if (std::strstr(functionName, "RegisterCallbacks") != nullptr) HandOverCallbacks(Records().back().entry);
  return int32_t(Records().size() - 1);
}

void DLL_Call(int32_t id, int32_t argc, const ScriptValue* args, ScriptValue* result) {
  AssignValueReal(*result, 0.0);
  if (id < 0 || size_t(id) >= Records().size()) return;
  const DllFunctionRecord& record = Records()[size_t(id)];
  if (argc != record.argumentCount || record.library == nullptr) return;

  double reals[kDllMaxArguments + 1] = {};
  const char* texts[kDllMaxArguments + 1] = {};
  for (int32_t i = 0; i < argc; ++i) {
    const ScriptValue& value = args[i];
    switch (value.Kind()) {
      case KIND_REAL: case KIND_BOOL:
        reals[i] = value.real;
        break;
      case KIND_INT32:
        reals[i] = double(value.int32);
        break;
      case KIND_INT64:
        reals[i] = double(value.int64);
        break;
      case KIND_PTR:
        texts[i] = static_cast<const char*>(value.pointer);
        break;
      case KIND_STRING:
        texts[i] = GetValueString(value);
        break;
      default:
        break;
    }
  }
  if (Settings.extensionsDebug) return;

  if (!record.resultIsString) {
    AssignValueReal(*result, Invoke<double>(record, reals, texts, kMixedRealResult, kRealsRealResult));
    return;
  }
  const char* text = Invoke<const char*>(record, reals, texts, kMixedTextResult, kRealsTextResult);
  AssignValueString(*result, text);
}

void DLL_Free(const char* libraryPath) {
  if (libraryPath == nullptr) return;
  void* unloaded = nullptr;
  for (DllFunctionRecord& record : Records()) {
    if (record.library == nullptr || record.resolvedPath != libraryPath) continue;
    if (unloaded == nullptr) {
      unloaded = record.library;
      HostFreeLibrary(unloaded);
    }
    record.library = nullptr;
  }
}

const char* DLL_ResolvedPath(int32_t id) {
  if (id < 0 || size_t(id) >= Records().size()) return "";
  return Records()[size_t(id)].resolvedPath.c_str();
}

void ExtensionLibraries_Free() { Records().clear(); }

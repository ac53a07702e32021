// The script table, its binding to code, the prepare step and script calls
// by index.
#include "runtime/Script/Script.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "runtime/Base/Value.h"
#include "runtime/Code/CCode.h"
#include "runtime/Code/InterpreterSeam.h"
#include "runtime/Code/ScriptArguments.h"
#include "runtime/Run/GameDataHooks.h"
#include "runtime/Run/GameDataSeam.h"
#include "runtime/Run/GameDataState.h"
#include "runtime/Support/Error.h"

namespace {

constexpr const char* kUndefinedName = "<undefined>";
constexpr uint32_t kScriptRecordSize = 8;
constexpr int kInlineArgumentCount = 16;

struct ScriptTable {
  std::vector<std::unique_ptr<CScript>> scripts;
  std::vector<std::string> names;  // the table's own copies
  std::vector<std::string> testNames;  // names of Script_SetNamesForTesting
};
ScriptTable table;

std::vector<std::pair<const CCode*, int>> testCodeBindings;

bool ByteCodeTablePresent() {
  return Loader.codePresent || GameCodeChunk.entryCount > 0;
}

// Reads one record into a script; false when it lies outside the file.
bool LoadScriptRecord(const DataView& record, const DataView& image, bool codeIndexed,
                      std::unique_ptr<CScript>& script) {
  uint32_t nameOffset = 0;
  uint32_t second = 0;
  record.ReadU32(0, nameOffset);
  record.ReadU32(4, second);
  const char* name = nullptr;
  if (!ImageText(image, nameOffset, name)) return false;
  script = std::make_unique<CScript>(name != nullptr ? name : "");
  if (codeIndexed) {
    script->codeIndex = int32_t(second);
    return true;
  }
  const char* source = nullptr;
  if (!ImageText(image, second, source)) return false;
  script->hasStoredText = source != nullptr;
  if (source != nullptr) script->storedText = source;
  return true;
}

void RunTopLevelScriptCode() {
  for (const auto& script : table.scripts) {
    if (script == nullptr || script->code == nullptr || script->code->codeOffset != 0) continue;
    ScriptValue result = MakeUndefinedValue();
    ExecuteCode(nullptr, nullptr, script->code, &result, 0);
    FreeValue(result);
  }
}

void RunGlobalScripts() {
  const CodeIndexList& list = GlobalScriptList();
  for (uint32_t i = 0; i < list.count; ++i) {
    auto code = std::make_unique<CCode>(list.indices[i], 0);
    ScriptValue result = MakeUndefinedValue();
    ExecuteCode(nullptr, nullptr, code.get(), &result, 0);
    FreeValue(result);
  }
}

// Calls a compiled script with pointers to the argument values.
void CallCompiledScript(const ScriptTableEntry& entry, CInstance* self, CInstance* other, int argc,
                        ScriptValue* args, ScriptValue& result) {
  if (entry.script == nullptr) {
    if (entry.function != nullptr) entry.function(self, other);
    return;
  }
  ScriptValue* inlinePointers[kInlineArgumentCount];
  std::vector<ScriptValue*> heapPointers;
  ScriptValue** pointers = inlinePointers;
  if (argc > kInlineArgumentCount) {
    heapPointers.resize(size_t(argc));
    pointers = heapPointers.data();
  }
  for (int i = 0; i < argc; ++i) pointers[i] = &args[i];
  entry.script(self, other, result, argc, pointers);
}

// Byte code reports its failure through the script error state.
bool RunByteCodeScript(const CScript& script, CInstance* self, CInstance* other, int argc,
                       ScriptValue* args, ScriptValue& result) {
  ScriptErrorPending = false;
  ExecuteVMCode(script.code, self, other, &result, nullptr, argc, args, nullptr);
  if (!ScriptErrorPending) return true;
  char text[kScriptErrorTextSize];
  std::snprintf(text, sizeof text, "In script %s:\n%s", script.name, GetLastErrorText());
  SetLastErrorText(text);
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// CScript

CScript::CScript(const char* scriptName) : name(scriptName) {}

CScript::~CScript() { delete code; }

bool CScript::Prepare() {
  if (CompiledGamePresent()) {
    compiled = CompiledScriptEntry(codeIndex);
    return true;
  }
  if (!ByteCodeTablePresent()) return false;
  delete code;
  code = new CCode(codeIndex, 0);
  return true;
}

const char* CScript::GetText() {
  if (!textCached_) {
    textCache_ = storedText;
    UnscrambleScriptText(textCache_);
    textCached_ = true;
  }
  return textCache_.c_str();
}

// ---------------------------------------------------------------------------
// The table

void Script_Init() {
  // Newest first: each script's code leaves the head of the global code
  // list at once instead of being searched for from the head.
  while (!table.scripts.empty()) table.scripts.pop_back();
  table.names.clear();
  table.testNames.clear();
}

void Script_Free() { Script_Init(); }

bool Script_LoadChunk(const Chunk& chunk, const DataView& image) {
  Script_Init();
  RecordTable records;
  if (!records.Open(chunk.payload, image)) {
    ReportDamagedChunk(chunk, "the script table runs past the chunk");
    return false;
  }
  const bool codeIndexed = Loader.codePresent || CompiledGamePresent();
  table.scripts.resize(records.Count());
  table.names.resize(records.Count());
  for (uint32_t i = 0; i < records.Count(); ++i) {
    DataView record;
    if (!records.Record(i, kScriptRecordSize, record) ||
        (!record.Empty() && !LoadScriptRecord(record, image, codeIndexed, table.scripts[i]))) {
      ReportDamagedChunk(chunk, "a script record lies outside the file");
      Script_Init();
      return false;
    }
    if (table.scripts[i] != nullptr) table.names[i] = table.scripts[i]->name;
  }
  return true;
}

CScript* GetScript(int index) {
  if (index < 0 || size_t(index) >= table.scripts.size()) return nullptr;
  return table.scripts[size_t(index)].get();
}

bool ScriptExists(int index) { return GetScript(index) != nullptr; }

const char* GetScriptName(int index) {
  return ScriptExists(index) ? table.names[size_t(index)].c_str() : kUndefinedName;
}

int GetScriptCount() { return int(table.scripts.size()); }

int FindScriptByName(const char* name) {
  if (name == nullptr) return -1;
  for (size_t i = table.scripts.size(); i-- > 0;) {
    if (table.scripts[i] != nullptr && table.names[i] == name) return int(i);
  }
  return -1;
}

CScript* FindScriptContaining(const char* name) {
  const CCode* function = FindCodeByName(name);
  if (function == nullptr || function->vmCode == nullptr || function->vmCode->code == nullptr) {
    return nullptr;
  }
  for (size_t i = table.scripts.size(); i-- > 0;) {
    CScript* script = table.scripts[i].get();
    if (script == nullptr || script->code == nullptr || script->code->codeOffset != 0) continue;
    const VMBuffer* byteCode = script->code->vmCode;
    if (byteCode != nullptr && byteCode->code == function->vmCode->code) return script;
  }
  return nullptr;
}

int FindScriptIndexOfCode(const CCode* code) {
  if (code == nullptr) return -1;
  for (size_t i = 0; i < table.scripts.size(); ++i) {
    if (table.scripts[i] != nullptr && table.scripts[i]->code == code) return int(i);
  }
  for (const auto& [scriptCode, scriptIndex] : testCodeBindings) {
    if (scriptCode == code) return scriptIndex;
  }
  return -1;
}

void SetScriptOfCodeForTesting(const CCode* code, int scriptIndex) {
  if (code == nullptr) {
    testCodeBindings.clear();
    return;
  }
  testCodeBindings.emplace_back(code, scriptIndex);
}

void Script_SetNamesForTesting(const std::vector<std::string>& names) {
  Script_Init();
  // The scripts borrow their names, as they would from the image.
  table.testNames = names;
  table.scripts.resize(names.size());
  table.names = names;
  for (size_t i = 0; i < names.size(); ++i) {
    if (!names[i].empty()) table.scripts[i] = std::make_unique<CScript>(table.testNames[i].c_str());
  }
}

// ---------------------------------------------------------------------------
// Prepare and calls

bool Script_Prepare() {
  for (const auto& script : table.scripts) {
    if (script == nullptr || script->Prepare()) continue;
    char text[kScriptErrorTextSize];
    std::snprintf(text, sizeof text, "COMPILATION ERROR in Script: %s\n%s", script->name,
                  GetLastErrorText());
    ReportRuntimeError(text, true);
    return false;
  }
  RunGlobalScripts();
  if (GameObjectRuntimeOn) RunTopLevelScriptCode();
  return true;
}

bool ExecuteScriptByIndex(int index, CInstance* self, CInstance* other, int argc, ScriptValue* args,
                          ScriptValue* result) {
  CScript* script = GetScript(index);
  if (script == nullptr) return false;
  if (script->code != nullptr &&
      (script->code->compiled != nullptr || script->code->vmCode == nullptr ||
       script->code->vmCode->length == 0)) {
    return true;
  }
  if (argc < 0 || args == nullptr) argc = 0;

  ScriptValue localResult = MakeUndefinedValue();
  ScriptValue& value = result != nullptr ? *result : localResult;
  bool ran = true;
  {
    ScriptArgumentsScope arguments(argc, args);
    if (script->compiled != nullptr) {
      CallCompiledScript(*script->compiled, self, other, argc, args, value);
    } else if (script->code != nullptr) {
      ran = RunByteCodeScript(*script, self, other, argc, args, value);
    }
  }
  for (int i = 0; i < argc; ++i) AssignValueUndefined(args[i]);
  FreeValue(localResult);
  return ran;
}

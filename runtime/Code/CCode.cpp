// Code entries, the global list of codes, the code table and ExecuteCode.
#include "runtime/Code/CCode.h"

#include <cstring>

#include "runtime/Code/InterpreterSeam.h"
#include "runtime/Debug/ProfilerSeam.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Error.h"

// The module's source name, with which its allocations are tagged.
static const char* const kCodeMainSource = "Files/Code/Code_Main";

CodeChunk GameCodeChunk;
bool CodeExecutionEnabled = true;

namespace {

const ScriptTableEntry* compiledTable = nullptr;
int32_t compiledCount = 0;

CCode* codeListHead = nullptr;
int32_t codeListCount = 0;

struct CodeTable {
  CCode** entries = nullptr;
  int32_t count = 0;
  int32_t capacity = 0;
};
CodeTable codeTable;

// ---------------------------------------------------------------------------
// Bounded reads of the file image: an offset that leaves the image reads as
// absent instead of past its end.

bool ImageHolds(const CodeChunk& chunk, uint64_t offset, uint64_t size) {
  return chunk.image != nullptr && offset <= chunk.imageSize && size <= chunk.imageSize - offset;
}

int32_t ReadI32(const uint8_t* at) {
  int32_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

uint16_t ReadU16(const uint8_t* at) {
  uint16_t half;
  std::memcpy(&half, at, sizeof half);
  return half;
}

// A zero-terminated text lying wholly inside [base, base + size), or null.
const char* TextInside(const char* base, uint64_t size, uint64_t offset) {
  if (base == nullptr || offset >= size) return nullptr;
  const void* end = std::memchr(base + offset, 0, size - offset);
  return end != nullptr ? base + offset : nullptr;
}

const char* ImageText(const CodeChunk& chunk, uint32_t offset) {
  if (offset == 0) return nullptr;
  return TextInside(reinterpret_cast<const char*>(chunk.image), chunk.imageSize, offset);
}

void LinkCode(CCode* code) {
  code->next = codeListHead;
  codeListHead = code;
  ++codeListCount;
}

void UnlinkCode(CCode* code) {
  for (CCode** link = &codeListHead; *link != nullptr; link = &(*link)->next) {
    if (*link == code) {
      *link = code->next;
      --codeListCount;
      return;
    }
  }
}

// A script body met where code runs as an event (a time-line moment, say,
// that names a script's code) is called as a script without arguments.
void RunCompiledEntry(const ScriptTableEntry& entry, CInstance* self, CInstance* other) {
  if (entry.function != nullptr) {
    entry.function(self, other);
  } else if (entry.script != nullptr) {
    ScriptValue result = MakeUndefinedValue();
    entry.script(self, other, result, 0, nullptr);
    FreeValue(result);
  }
}

}  // namespace

void SetCompiledScriptTable(const ScriptTableEntry* entries, int32_t count) {
  compiledTable = entries;
  compiledCount = entries != nullptr && count > 0 ? count : 0;
}

bool CompiledGamePresent() { return compiledTable != nullptr; }

const ScriptTableEntry* CompiledScriptEntry(int32_t entryIndex) {
  if (entryIndex < 0 || entryIndex >= compiledCount) return nullptr;
  return &compiledTable[entryIndex];
}

// ---------------------------------------------------------------------------
// VMBuffer

VMBuffer::~VMBuffer() {
  MemoryManager::Free(handlers);
  MemoryManager::Free(wordIndex);
  // Byte code normally lies in the loaded game data, which the buffer does
  // not own; only a block of the memory manager is the buffer's own.
  if (code != nullptr && MemoryManager::IsManagedBlock(code)) MemoryManager::Free(code);
}

// ---------------------------------------------------------------------------
// CCode

CCode::CCode(int codeIndex, char flag) {
  std::memset(&value, 0, sizeof value);
  index = codeIndex;
  if (CompiledGamePresent()) {
    LoadCompiled(codeIndex);
  } else {
    LoadByteCode(codeIndex);
  }
  textCopy = text;
  valid = 1;
  kind = flag == 1 ? CODE_KIND_RUN_FLAG : CODE_KIND_RUN;
  if (codeIndex >= 0) LinkCode(this);
}

// Code index N is entry N of the compiled script table, by position.
void CCode::LoadCompiled(int codeIndex) {
  if (codeIndex < 0 || codeIndex >= compiledCount) return;
  compiled = &compiledTable[codeIndex];
  name = compiled->name != nullptr ? compiled->name : "";
}

void CCode::LoadByteCode(int codeIndex) {
  const CodeChunk& chunk = GameCodeChunk;
  if (codeIndex < 0 || codeIndex >= chunk.entryCount || chunk.entryOffsets == nullptr) return;

  const uint32_t entry = chunk.entryOffsets[codeIndex];
  const uint32_t headerSize =
      chunk.newFormat ? CODE_ENTRY_NEW_HEADER_SIZE : CODE_ENTRY_OLD_HEADER_SIZE;
  if (!ImageHolds(chunk, entry, headerSize)) return;
  const uint8_t* record = chunk.image + entry;

  if (const char* entryName = ImageText(chunk, static_cast<uint32_t>(ReadI32(record)))) {
    name = entryName;
  }
  if (chunk.textOffsets != nullptr && chunk.textOffsets[codeIndex] != 0) {
    if (const char* source = TextInside(chunk.textBase, chunk.textSize, chunk.textOffsets[codeIndex])) {
      text = source;
    }
  }

  const int32_t length = ReadI32(record + 4);
  uint64_t codeStart = entry + CODE_ENTRY_OLD_HEADER_SIZE;
  uint16_t locals = 0;
  uint16_t argumentWord = 0;
  if (chunk.newFormat) {
    locals = ReadU16(record + 8);
    argumentWord = ReadU16(record + 10);
    // The relative offset counts from its own position (entry + 12).
    codeStart = static_cast<uint64_t>(static_cast<int64_t>(entry) + 12 + ReadI32(record + 12));
    codeOffset = ReadI32(record + 16);
    localsCount = locals;
    argumentCount = argumentWord & CODE_ARGUMENT_COUNT_MASK;
  }
  argumentFlags = argumentWord >> CODE_ARGUMENT_FLAGS_SHIFT;

  vmCode = new VMBuffer();
  vmCode->locals = locals;
  vmCode->arguments = argumentWord;
  // Byte code that does not lie wholly inside the image is left out: the
  // code then has nothing to run.
  if (length > 0 && ImageHolds(chunk, codeStart, uint64_t(length))) {
    vmCode->length = length;
    vmCode->code = const_cast<uint8_t*>(chunk.image + codeStart);
  }

  if (chunk.debugOffsets != nullptr && chunk.debugOffsets[codeIndex] != 0) {
    const uint32_t table = chunk.debugOffsets[codeIndex];
    if (ImageHolds(chunk, table, 4)) {
      const uint32_t words = static_cast<uint32_t>(ReadI32(chunk.image + table));
      if (words <= INT32_MAX / 4 && ImageHolds(chunk, uint64_t(table) + 4, uint64_t(words) * 4)) {
        debugInfo = new VMBuffer();
        debugInfo->length = static_cast<int32_t>(words * 4);
        debugInfo->code = const_cast<uint8_t*>(chunk.image + table + 4);
      }
    }
  }
}

CCode::~CCode() {
  if (!keepLinked && index >= 0) UnlinkCode(this);
  delete vmCode;
  delete debugInfo;
  FreeValue(value);
}

CCode* CodeListHead() { return codeListHead; }
int32_t CodeListCount() { return codeListCount; }

CCode* FindCodeByName(const char* codeName) {
  if (codeName == nullptr) return nullptr;
  for (CCode* code = codeListHead; code != nullptr; code = code->next) {
    if (code->name != nullptr && std::strcmp(code->name, codeName) == 0) return code;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Code table

int AddCode(int codeIndex, char flag) {
  CodeTable& table = codeTable;
  if (table.count + 1 > table.capacity) {
    int32_t capacity = (3 * table.capacity + 1) / 2;
    if (capacity == 0) capacity = CompiledGamePresent() ? compiledCount : GameCodeChunk.entryCount;
    table.entries = static_cast<CCode**>(MemoryManager::Realloc(
        table.entries, uint32_t(capacity) * sizeof(CCode*), kCodeMainSource, __LINE__));
    if (table.entries != nullptr) table.capacity = capacity;
  }
  if (table.entries == nullptr) return 0;

  CCode* code = nullptr;
  const bool runsCode = CompiledGamePresent() || GameCodeChunk.entryCount > 0;
  if (runsCode && codeIndex != -1) code = new CCode(codeIndex, flag);
  table.entries[table.count] = code;
  return table.count++;
}

CCode* GetCode(int position) {
  if (position < 0 || position >= codeTable.count) return nullptr;
  return codeTable.entries[position];
}

int CodeTableCount() { return codeTable.count; }

void FreeCodeTable() {
  for (int32_t i = 0; i < codeTable.count; ++i) delete codeTable.entries[i];
  MemoryManager::Free(codeTable.entries);
  codeTable = CodeTable();
}

void Code_Shutdown() {}

// ---------------------------------------------------------------------------
// Running code

bool ExecuteCode(CInstance* self, CInstance* other, CCode* code, ScriptValue* result, int) {
  if (!CodeExecutionEnabled) return true;
  ScriptErrorPending = false;
  if (code == nullptr) return true;

  switch (code->kind) {
    case CODE_KIND_RUN:
    case CODE_KIND_RUN_FLAG:
      if (code->compiled != nullptr) {
        RunCompiledEntry(*code->compiled, self, other);
        return true;
      }
      if (code->vmCode != nullptr && code->vmCode->length > 0) {
        const bool profiling = ProfilerActive();
        if (profiling) Profiler_Push(PROFILE_SCRIPT_CODE, code->index);
        ExecuteVMCode(code, self, other, result, nullptr, 0, nullptr, nullptr);
        if (profiling) Profiler_Pop();
      }
      return true;
    case CODE_KIND_CONSTANT:
      if (result != nullptr) CopyValue(*result, code->value);
      return true;
    default:
      return true;
  }
}

bool ExecuteCodeReportError(CInstance* self, CInstance* other, CCode* code, ScriptValue* result,
                            int flags) {
  if (ExecuteCode(self, other, code, result, flags)) return true;
  ReportRuntimeError(GetLastErrorText(), false);
  ScriptErrorPending = false;
  return false;
}

bool ExecuteCodeForValue(CInstance* self, CInstance* other, CCode* code, ScriptValue* result,
                         int flags) {
  if (ExecuteCode(self, other, code, result, flags)) return true;
  if (result != nullptr) AssignValueString(*result, "ERROR");
  return false;
}

// ---------------------------------------------------------------------------

void* AllocMemory(int n) {
  if (n <= 0) return nullptr;
  return MemoryManager::Alloc(uint32_t(n), kCodeMainSource, __LINE__, true);
}

void* CodeMain_Realloc(void* block, int n) {
  if (n < 0) return block;
  return MemoryManager::Realloc(block, uint32_t(n), kCodeMainSource, __LINE__);
}

// The code tables of the game data file: "CODE", "STRG" and "VARI" in the
// header pass, "CODE" and "FUNC" in the full pass.
//
// Byte code names functions and variables by occurrence chains: each
// reference's operand word holds the distance to the next reference until
// the loader replaces it by the index it resolved. The chains are walked only
// inside the "CODE" payload, where byte code lives, so that a damaged chain
// can rewrite nothing else (a chunk table, a text another reader has already
// checked).
#include <cstdio>
#include <cstring>

#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Code/CCode.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Run/GameDataSeam.h"
#include "runtime/Run/GameDataState.h"
#include "runtime/Run/GameHeader.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "runtime/Variable/VariableNames.h"

namespace {

constexpr uint32_t kFunctionRecordSize = 12;
constexpr uint32_t kVariableRecordSize = 20;
constexpr uint32_t kOldVariableRecordSize = 12;
constexpr uint32_t kVariableChunkMinimum = 32;
constexpr uint32_t kVariableCountsSize = 12;
// Each reference is an instruction word and its operand word.
constexpr uint32_t kReferenceSize = 8;
constexpr uint32_t kVariableIdMask = 0x0FFFFFFF;

// Opcodes of byte code before format 15, mapped to today's numbering
// (index: the old opcode). Old comparisons all become opcode 21.
constexpr uint8_t kOldOpcodeMap[32] = {0,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                       15, 16, 17, 18, 19, 20, 21, 21, 21, 21, 21,
                                       21, 22, 23, 24, 25, 26, 27, 28, 29, 31};
constexpr uint32_t kCompareOpcode = 21;
constexpr uint32_t kFirstOldCompare = 16;
constexpr uint32_t kOperandFollowsBit = 1u << 30;

// ---------------------------------------------------------------------------
// Occurrence chains

// What one step of a chain does with the operand word: the word to store and
// the distance to the next reference.
struct ChainStep {
  uint32_t word;
  int64_t distance;
};

// Rewrites `count` references starting at image offset `first`. False when a
// reference lies outside the code payload or the count cannot be right.
template <typename Rewrite>
bool PatchOccurrences(const DataView& image, uint32_t first, uint32_t count, Rewrite rewrite) {
  if (count == 0) return true;
  const DataView& code = Loader.codePayload;
  // References do not overlap: more than fit in the code is a damaged count.
  if (code.Empty() || count > code.Size() / kReferenceSize) return false;
  const uint64_t codeStart = uint64_t(code.Bytes() - image.Bytes());
  int64_t at = first;
  for (uint32_t i = 0; i < count; ++i) {
    const int64_t operand = at + 4 - int64_t(codeStart);
    uint32_t word = 0;
    if (operand < 0 || !code.ReadU32(uint64_t(operand), word)) return false;
    const ChainStep step = rewrite(word);
    code.WriteU32(uint64_t(operand), step.word);
    at += step.distance;
  }
  return true;
}

// The function chain: the operand word is the distance, replaced by the
// function index.
ChainStep FunctionStep(uint32_t word, int32_t index) {
  return {uint32_t(index), int64_t(int32_t(word))};
}

// The variable chain: the low 28 bits are the (signed) distance, replaced by
// the variable id; the top 4 bits stay.
ChainStep VariableStep(uint32_t word, int32_t id) {
  const int32_t distance = int32_t(word << 4) >> 4;
  return {(word & ~kVariableIdMask) | (uint32_t(id) & kVariableIdMask), distance};
}

// ---------------------------------------------------------------------------
// Fatal name lookups

// A name the program lacks ends the game: "Error on load" with the name.
bool FailOnLoad(const char* what, const char* name) {
  char text[kScriptErrorTextSize];
  std::snprintf(text, sizeof text, "Error on load\nUnable to find %s %s\n", what,
                name != nullptr ? name : "");
  ReportScriptError("%s", text);
  EndWithoutGame();
  return false;
}

bool ReadRecordName(const Chunk& chunk, const DataView& image, uint32_t offset, const char*& name) {
  if (ImageText(image, offset, name)) return true;
  ReportDamagedChunk(chunk, "a name lies outside the file");
  return false;
}

bool ReportBadChain(const Chunk& chunk) {
  ReportDamagedChunk(chunk, "a reference chain leaves the code");
  return false;
}

// ---------------------------------------------------------------------------
// Variables

int32_t ResolveVariable(const char* name, int32_t scope, int32_t id) {
  if (id == SCOPE_BUILTIN) {
    if (GameObjectRuntimeOn && std::strcmp(name, "arguments") == 0) {
      return FindVariableIdOfKind(name, SCOPE_SELF, ARGUMENTS_VARIABLE_INDEX);
    }
    return FindVariableIdOfKind(name, SCOPE_BUILTIN, id);
  }
  return FindVariableIdOfKind(name, scope, id);
}

bool ReadScopedVariables(const Chunk& chunk, const DataView& image) {
  const DataView& payload = chunk.payload;
  int32_t globals = 0;
  int32_t instances = 0;
  int32_t locals = 0;
  payload.ReadI32(0, globals);
  payload.ReadI32(4, instances);
  payload.ReadI32(8, locals);
  if (instances == 0) instances = 2;
  // The name tables are sized by the counts: a count larger than the chunk
  // could describe is damage, not a game, and must not size an allocation.
  const int64_t mostVariables = int64_t(payload.Size());
  if (globals < 0 || instances < 0 || locals < 0) {
    ReportDamagedChunk(chunk, "a variable count is negative");
    return false;
  }
  if (globals > mostVariables || instances > mostVariables || locals > mostVariables) {
    ReportDamagedChunk(chunk, "the variable counts are larger than the chunk");
    return false;
  }
  InitVariableNameTables(globals, instances, locals);
  StartupConsole->Output("got %d global variables\n", globals);
  StartupConsole->Output("got %d instance variables\n", instances);
  StartupConsole->Output("got %d local variables\n", locals);
  if (GameObjectRuntimeOn) FindVariableIdOfKind("arguments", SCOPE_SELF, ARGUMENTS_VARIABLE_INDEX);

  for (uint64_t at = kVariableCountsSize; payload.Holds(at, kVariableRecordSize);
       at += kVariableRecordSize) {
    uint32_t nameOffset = 0, occurrences = 0, first = 0;
    int32_t scope = 0, id = 0;
    payload.ReadU32(at, nameOffset);
    if (nameOffset == 0) break;
    payload.ReadI32(at + 4, scope);
    payload.ReadI32(at + 8, id);
    payload.ReadU32(at + 12, occurrences);
    payload.ReadU32(at + 16, first);
    const char* name = nullptr;
    if (!ReadRecordName(chunk, image, nameOffset, name)) return false;
    const int32_t variable = ResolveVariable(name, scope, id);
    if (variable < 0) return FailOnLoad("variable", name);
    if (!PatchOccurrences(image, first, occurrences,
                          [&](uint32_t word) { return VariableStep(word, variable); })) {
      return ReportBadChain(chunk);
    }
  }
  return true;
}

bool ReadFlatVariables(const Chunk& chunk, const DataView& image) {
  const DataView& payload = chunk.payload;
  for (uint64_t at = 0; payload.Holds(at, kOldVariableRecordSize); at += kOldVariableRecordSize) {
    uint32_t nameOffset = 0, occurrences = 0, first = 0;
    payload.ReadU32(at, nameOffset);
    payload.ReadU32(at + 4, occurrences);
    payload.ReadU32(at + 8, first);
    const char* name = nullptr;
    if (!ReadRecordName(chunk, image, nameOffset, name)) return false;
    const int32_t variable = FindVariableIdByName(name);
    if (variable < 0) return FailOnLoad("variable", name);
    if (!PatchOccurrences(image, first, occurrences,
                          [&](uint32_t word) { return VariableStep(word, variable); })) {
      return ReportBadChain(chunk);
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Functions

bool PatchFunctionRecords(const Chunk& chunk, const DataView& image, uint64_t start, uint64_t end) {
  const DataView& payload = chunk.payload;
  for (uint64_t at = start; at + kFunctionRecordSize <= end; at += kFunctionRecordSize) {
    uint32_t nameOffset = 0, occurrences = 0, first = 0;
    payload.ReadU32(at, nameOffset);
    payload.ReadU32(at + 4, occurrences);
    payload.ReadU32(at + 8, first);
    const char* name = nullptr;
    if (!ReadRecordName(chunk, image, nameOffset, name)) return false;
    int index = -1;
    if (name == nullptr || !FindFunctionIndex(name, &index)) return FailOnLoad("function", name);
    if (!PatchOccurrences(image, first, occurrences,
                          [&](uint32_t word) { return FunctionStep(word, index); })) {
      return ReportBadChain(chunk);
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Old byte code

// Rewrites one entry's instructions to today's opcode numbering.
void RenumberOldInstructions(const DataView& code) {
  uint64_t at = 0;
  while (code.Holds(at, 4)) {
    uint32_t word = 0;
    code.ReadU32(at, word);
    const uint32_t oldOpcode = (word >> 24) & 0x1F;
    const uint32_t opcode = kOldOpcodeMap[oldOpcode];
    word = (word & ~(0x1Fu << 24)) | (opcode << 24);
    if (opcode == kCompareOpcode) {
      word = (word & ~0xFF00u) | (((oldOpcode - kFirstOldCompare) & 0xFF) << 8);
    }
    code.WriteU32(at, word);
    at += 4;
    if ((word & kOperandFollowsBit) != 0) at += uint64_t(VMOperandSize(uint8_t(word >> 16)));
  }
}

bool RenumberOldCode(const Chunk& chunk, const DataView& image) {
  RecordTable entries;
  if (!entries.Open(chunk.payload, image)) {
    ReportDamagedChunk(chunk, "the code table runs past the chunk");
    return false;
  }
  const DataView& codePayload = chunk.payload;
  const uint64_t codeStart = uint64_t(codePayload.Bytes() - image.Bytes());
  for (uint32_t i = 0; i < entries.Count(); ++i) {
    const uint32_t entry = entries.OffsetAt(i);
    uint32_t length = 0;
    DataView code;
    // The byte code follows the entry's name and length words and must lie
    // inside the chunk.
    const int64_t codeAt = int64_t(entry) + 8 - int64_t(codeStart);
    if (!image.ReadU32(uint64_t(entry) + 4, length) || codeAt < 0 ||
        !codePayload.Sub(uint64_t(codeAt), length, code)) {
      ReportDamagedChunk(chunk, "a code entry lies outside the chunk");
      return false;
    }
    RenumberOldInstructions(code);
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Header pass

bool ScanCodeChunk(const Chunk& chunk, const DataView& image) {
  StartupConsole->Output("Code_Load()\n");
  Loader.codePresent = true;
  Loader.codePayload = chunk.payload;
  RecordTable entries;
  if (!entries.Open(chunk.payload, image)) {
    ReportDamagedChunk(chunk, "the code table runs past the chunk");
    return false;
  }
  // Every entry's fixed fields must lie in the file, whichever way the code
  // runs: compiled games still read the entries' names.
  const uint64_t entryHeader = GameNewLayout ? CODE_ENTRY_NEW_HEADER_SIZE : CODE_ENTRY_OLD_HEADER_SIZE;
  for (uint32_t i = 0; i < entries.Count(); ++i) {
    if (!image.Holds(entries.OffsetAt(i), entryHeader)) {
      ReportDamagedChunk(chunk, "a code entry lies outside the file");
      return false;
    }
  }
  Loader.codeEntryCount = entries.Count();
  if (CompiledGamePresent()) return true;

  // Byte-code mode: the code entries read the table through GameCodeChunk.
  // The offsets are copied so that they are aligned whatever the file did.
  MEM_FREE(Loader.codeOffsets);
  Loader.codeOffsets = static_cast<uint32_t*>(MEM_ALLOC(entries.Count() * 4 + 4, false));
  for (uint32_t i = 0; i < entries.Count(); ++i) Loader.codeOffsets[i] = entries.OffsetAt(i);
  GameCodeChunk = CodeChunk();
  GameCodeChunk.image = image.Bytes();
  GameCodeChunk.imageSize = image.Size();
  GameCodeChunk.entryCount = int32_t(entries.Count());
  GameCodeChunk.entryOffsets = Loader.codeOffsets;
  GameCodeChunk.newFormat = GameNewLayout;
  return true;
}

bool ScanStringChunk(const Chunk& chunk, const DataView&) {
  StartupConsole->Output("ID_STRG\n");
  uint32_t count = 0;
  DataView offsets;
  if (!chunk.payload.ReadU32(0, count) || !chunk.payload.Sub(4, uint64_t(count) * 4, offsets)) {
    ReportDamagedChunk(chunk, "the string table runs past the chunk");
    return false;
  }
  Loader.strings.count = count;
  Loader.strings.offsets = offsets;
  return true;
}

bool ScanVariableChunk(const Chunk& chunk, const DataView& image) {
  StartupConsole->Output("VARI_Load()\n");
  if (chunk.payload.Size() < kVariableChunkMinimum) return true;
  if (GameNewLayout) return ReadScopedVariables(chunk, image);
  return ReadFlatVariables(chunk, image);
}

// ---------------------------------------------------------------------------
// Full pass

bool LoadCodeChunk(const Chunk& chunk, const DataView& image) {
  // From format 15 the entries are only walked; their byte code is read
  // when a code entry is built.
  if (GameNewLayout) return true;
  return RenumberOldCode(chunk, image);
}

bool LoadFunctionChunk(const Chunk& chunk, const DataView& image) {
  const DataView& payload = chunk.payload;
  if (!GameNewLayout) return PatchFunctionRecords(chunk, image, 0, payload.Size());

  uint32_t count = 0;
  payload.ReadU32(0, count);
  const uint64_t recordsEnd = 4 + uint64_t(count) * kFunctionRecordSize;
  if (!payload.Holds(0, recordsEnd)) {
    ReportDamagedChunk(chunk, "the function records run past the chunk");
    return false;
  }
  if (!PatchFunctionRecords(chunk, image, 4, recordsEnd)) return false;
  // The code-locals table names the locals of each code for the debugger.
  if (recordsEnd < payload.Size() &&
      !LoadLocalVariableNames(payload.Bytes() + recordsEnd, uint32_t(payload.Size() - recordsEnd),
                              image.Bytes(), image.Size())) {
    ReportDamagedChunk(chunk, "the table of local names is damaged");
    return false;
  }
  return true;
}

bool CodeIndexInTable(int32_t index) {
  if (index < 0) return false;
  if (Loader.codePresent) return uint32_t(index) < Loader.codeEntryCount;
  if (CompiledGamePresent()) return CompiledScriptEntry(index) != nullptr;
  return true;  // no code at all: nothing will run it
}

void FreeCodeTables() {
  if (GameCodeChunk.entryOffsets == Loader.codeOffsets) GameCodeChunk = CodeChunk();
  MEM_FREE(Loader.codeOffsets);
  Loader.codeOffsets = nullptr;
  Loader.codePresent = false;
  Loader.codeEntryCount = 0;
  Loader.codePayload = DataView();
}

// Code entries: building them from the compiled script table and from the
// game data file's code chunk (including malformed chunks), the global list,
// the code table and ExecuteCode.
#include "runtime/Code/CCode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/Base/Value.h"
#include "runtime/Support/Error.h"

namespace {

CInstance* const kSelf = reinterpret_cast<CInstance*>(uintptr_t{0x1000});
CInstance* const kOther = reinterpret_cast<CInstance*>(uintptr_t{0x2000});

struct CallRecord {
  int calls = 0;
  CInstance* self = nullptr;
  CInstance* other = nullptr;
};
CallRecord firstCalls;
CallRecord secondCalls;

void FirstFunction(CInstance* self, CInstance* other) {
  ++firstCalls.calls;
  firstCalls.self = self;
  firstCalls.other = other;
}
void SecondFunction(CInstance* self, CInstance* other) {
  ++secondCalls.calls;
  secondCalls.self = self;
  secondCalls.other = other;
}

// Names deliberately unlike the code they belong to: entries are taken by
// position, never by name.
const ScriptTableEntry kScriptTable[] = {
    {"tsl_Script_first", FirstFunction},
    {"tsl_Object_obj_Step_0", SecondFunction},
    {"tsl_GlobalScript_0", nullptr},
};

class CodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeCodeTable();
    SetCompiledScriptTable(nullptr, 0);
    GameCodeChunk = CodeChunk();
    CodeExecutionEnabled = true;
    ScriptErrorPending = false;
    firstCalls = CallRecord();
    secondCalls = CallRecord();
  }
  void TearDown() override {
    FreeCodeTable();
    SetCompiledScriptTable(nullptr, 0);
    GameCodeChunk = CodeChunk();
    CodeExecutionEnabled = true;
  }
  void UseCompiledTable() { SetCompiledScriptTable(kScriptTable, 3); }
};

TEST_F(CodeTest, CompiledCodeTakesScriptTableEntryByPosition) {
  UseCompiledTable();
  struct Case {
    int index;
    const ScriptTableEntry* entry;
    const char* name;
  } cases[] = {
      {0, &kScriptTable[0], "tsl_Script_first"},
      {1, &kScriptTable[1], "tsl_Object_obj_Step_0"},
      {2, &kScriptTable[2], "tsl_GlobalScript_0"},
      {3, nullptr, ""},  // past the table: an empty code
      {-5, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    CCode code(c.index, 0);
    EXPECT_EQ(code.compiled, c.entry);
    EXPECT_STREQ(code.name, c.name);
    EXPECT_STREQ(code.text, "");
    EXPECT_EQ(code.textCopy, code.text);
    EXPECT_EQ(code.vmCode, nullptr);
    EXPECT_EQ(code.debugInfo, nullptr);
    EXPECT_EQ(code.valid, 1);
    EXPECT_EQ(code.index, c.index);
  }
}

TEST_F(CodeTest, KindFollowsTheFlag) {
  UseCompiledTable();
  const struct {
    char flag;
    int32_t kind;
  } cases[] = {{1, CODE_KIND_RUN_FLAG}, {0, CODE_KIND_RUN}, {2, CODE_KIND_RUN}, {-1, CODE_KIND_RUN}};
  for (const auto& c : cases) {
    CCode code(0, c.flag);
    EXPECT_EQ(code.kind, c.kind) << int(c.flag);
  }
}

TEST_F(CodeTest, NonNegativeIndexLinksIntoGlobalListUntilDestroyed) {
  UseCompiledTable();
  const int32_t before = CodeListCount();
  {
    CCode first(0, 0);
    CCode unlinked(-1, 0);
    CCode second(1, 0);
    EXPECT_EQ(CodeListCount(), before + 2);
    EXPECT_EQ(CodeListHead(), &second);
    EXPECT_EQ(second.next, &first);
    EXPECT_EQ(FindCodeByName("tsl_Object_obj_Step_0"), &second);
    EXPECT_EQ(FindCodeByName("no such code"), nullptr);
    EXPECT_EQ(FindCodeByName(nullptr), nullptr);
  }
  EXPECT_EQ(CodeListCount(), before);
  EXPECT_EQ(FindCodeByName("tsl_Script_first"), nullptr);
}

TEST_F(CodeTest, CodeTableAppendsAndAnswersNullOutside) {
  UseCompiledTable();
  EXPECT_EQ(AddCode(1, 0), 0);
  EXPECT_EQ(AddCode(-1, 0), 1);  // nothing to run: a null entry
  EXPECT_EQ(AddCode(0, 1), 2);
  // Growth past the first capacity (the number of code entries, 3).
  EXPECT_EQ(AddCode(2, 0), 3);
  EXPECT_EQ(AddCode(0, 0), 4);
  ASSERT_EQ(CodeTableCount(), 5);

  ASSERT_NE(GetCode(0), nullptr);
  EXPECT_EQ(GetCode(0)->compiled, &kScriptTable[1]);
  EXPECT_EQ(GetCode(1), nullptr);
  EXPECT_EQ(GetCode(2)->kind, CODE_KIND_RUN_FLAG);
  EXPECT_EQ(GetCode(3)->compiled, &kScriptTable[2]);
  EXPECT_EQ(GetCode(CodeTableCount()), nullptr);
  EXPECT_EQ(GetCode(-1), nullptr);
}

TEST_F(CodeTest, CodeTableWithoutAnyCodeStaysMissing) {
  // Neither a compiled game nor byte code: the first capacity is 0, so the
  // table is never made and nothing is added.
  EXPECT_EQ(AddCode(0, 0), 0);
  EXPECT_EQ(CodeTableCount(), 0);
  EXPECT_EQ(GetCode(0), nullptr);
}

TEST_F(CodeTest, ExecuteCodeCallsCompiledFunctionWithSelfAndOther) {
  UseCompiledTable();
  CCode code(1, 0);
  ScriptValue result = MakeRealValue(7.0);
  ScriptErrorPending = true;
  EXPECT_TRUE(ExecuteCode(kSelf, kOther, &code, &result, 0));
  EXPECT_EQ(secondCalls.calls, 1);
  EXPECT_EQ(secondCalls.self, kSelf);
  EXPECT_EQ(secondCalls.other, kOther);
  EXPECT_EQ(firstCalls.calls, 0);
  EXPECT_FALSE(ScriptErrorPending);  // cleared before the run
  EXPECT_EQ(result.Kind(), KIND_REAL);
  EXPECT_EQ(result.real, 7.0);

  // An entry without a function, and an empty code, run nothing.
  CCode noFunction(2, 0);
  CCode empty(99, 0);
  EXPECT_TRUE(ExecuteCode(kSelf, kOther, &noFunction, &result, 0));
  EXPECT_TRUE(ExecuteCode(kSelf, kOther, &empty, &result, 0));
  EXPECT_TRUE(ExecuteCode(kSelf, kOther, nullptr, &result, 0));
  EXPECT_EQ(firstCalls.calls + secondCalls.calls, 1);
}

TEST_F(CodeTest, ExecutionSwitchedOffChangesNothing) {
  UseCompiledTable();
  CCode code(0, 0);
  CCode constant(-1, 0);
  constant.kind = CODE_KIND_CONSTANT;
  constant.value = MakeRealValue(3.0);
  ScriptValue result = MakeRealValue(1.0);
  ScriptErrorPending = true;
  CodeExecutionEnabled = false;
  EXPECT_TRUE(ExecuteCode(kSelf, kOther, &code, &result, 0));
  EXPECT_TRUE(ExecuteCode(kSelf, kOther, &constant, &result, 0));
  EXPECT_EQ(firstCalls.calls, 0);
  EXPECT_EQ(result.real, 1.0);
  EXPECT_TRUE(ScriptErrorPending);
}

TEST_F(CodeTest, ConstantCodeSharesItsStringWithTheResult) {
  CCode constant(-1, 0);
  constant.kind = CODE_KIND_CONSTANT;
  AssignValueString(constant.value, "stored text");
  SharedString* record = constant.value.string;
  ASSERT_EQ(record->refcount.load(), 1);

  ScriptValue result = MakeUndefinedValue();
  AssignValueString(result, "old result");
  EXPECT_TRUE(ExecuteCodeForValue(kSelf, kOther, &constant, &result, 0));
  EXPECT_EQ(result.Kind(), KIND_STRING);
  EXPECT_EQ(result.string, record);
  EXPECT_EQ(record->refcount.load(), 2);
  FreeValue(result);
  EXPECT_EQ(record->refcount.load(), 1);

  // A constant code with no result to write into is run without harm.
  EXPECT_TRUE(ExecuteCode(kSelf, kOther, &constant, nullptr, 0));
}

TEST_F(CodeTest, ConstantArrayWithoutOwnerTakesTheCodesValueAsOwner) {
  CCode constant(-1, 0);
  constant.kind = CODE_KIND_CONSTANT;
  *GetArrayElementForWrite(constant.value, 0) = MakeRealValue(5.0);
  constant.value.array->owner = nullptr;
  ScriptValue result = MakeUndefinedValue();
  EXPECT_TRUE(ExecuteCodeReportError(kSelf, kOther, &constant, &result, 0));
  EXPECT_EQ(result.array, constant.value.array);
  EXPECT_EQ(constant.value.array->owner, &constant.value);
  EXPECT_EQ(constant.value.array->refcount.load(), 2);
  FreeValue(result);
}

TEST_F(CodeTest, MemoryHelpersAllocateClearedAndGrow) {
  auto* block = static_cast<uint8_t*>(AllocMemory(16));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(block[i], 0);
  std::memcpy(block, "0123456789abcdef", 16);
  block = static_cast<uint8_t*>(CodeMain_Realloc(block, 4096));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::memcmp(block, "0123456789abcdef", 16), 0);
  FreeMemory(block);
  EXPECT_EQ(AllocMemory(0), nullptr);
}

// ---------------------------------------------------------------------------
// Byte-code entries of the game data file

// Builds a little-endian file image piece by piece.
class ImageBuilder {
 public:
  ImageBuilder() { bytes_.resize(8, 0); }  // offset 0 means "none"
  uint32_t Here() const { return uint32_t(bytes_.size()); }
  uint32_t U32(uint32_t word) {
    const uint32_t at = Here();
    for (int i = 0; i < 4; ++i) bytes_.push_back(uint8_t(word >> (8 * i)));
    return at;
  }
  uint32_t U16(uint16_t half) {
    const uint32_t at = Here();
    bytes_.push_back(uint8_t(half));
    bytes_.push_back(uint8_t(half >> 8));
    return at;
  }
  uint32_t Text(const char* text) {
    const uint32_t at = Here();
    bytes_.insert(bytes_.end(), text, text + std::strlen(text) + 1);
    return at;
  }
  void PatchU32(uint32_t at, uint32_t word) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = uint8_t(word >> (8 * i));
  }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

class ByteCodeEntryTest : public CodeTest {
 protected:
  void UseChunk(bool newFormat) {
    GameCodeChunk.image = image_.Bytes().data();
    GameCodeChunk.imageSize = uint32_t(image_.Bytes().size());
    GameCodeChunk.entryCount = int32_t(offsets_.size());
    GameCodeChunk.entryOffsets = offsets_.data();
    GameCodeChunk.newFormat = newFormat;
  }
  ImageBuilder image_;
  std::vector<uint32_t> offsets_;
};

TEST_F(ByteCodeEntryTest, NewFormatEntryGivesBuffersAndArgumentFields) {
  const uint32_t name = image_.Text("tsl_Script_move");
  const uint32_t entry = image_.U32(name);
  image_.U32(8);                   // length
  image_.U16(3);                   // locals
  image_.U16(0xA000 | 0x0005);     // flags 5 (bits 13-15), count 5
  const uint32_t relative = image_.U32(0);
  image_.U32(4);                   // code offset
  const uint32_t code = image_.U32(0x11223344);
  image_.U32(0x55667788);
  image_.PatchU32(relative, code - (entry + 12));
  const uint32_t debug = image_.U32(2);
  image_.U32(7);
  image_.U32(9);
  offsets_ = {entry};
  const char sourceTexts[] = "\0show_message(1)";
  std::vector<uint32_t> textOffsets = {1};
  std::vector<uint32_t> debugOffsets = {debug};
  UseChunk(true);
  GameCodeChunk.textBase = sourceTexts;
  GameCodeChunk.textSize = sizeof sourceTexts;
  GameCodeChunk.textOffsets = textOffsets.data();
  GameCodeChunk.debugOffsets = debugOffsets.data();

  CCode entryCode(0, 1);
  EXPECT_STREQ(entryCode.name, "tsl_Script_move");
  EXPECT_STREQ(entryCode.text, "show_message(1)");
  EXPECT_EQ(entryCode.textCopy, entryCode.text);
  ASSERT_NE(entryCode.vmCode, nullptr);
  EXPECT_EQ(entryCode.vmCode->length, 8);
  EXPECT_EQ(entryCode.vmCode->locals, 3);
  EXPECT_EQ(entryCode.vmCode->arguments, 0xA005);
  EXPECT_EQ(entryCode.vmCode->code, image_.Bytes().data() + code);
  EXPECT_EQ(entryCode.codeOffset, 4);
  EXPECT_EQ(entryCode.localsCount, 3);
  EXPECT_EQ(entryCode.argumentCount, 5);
  EXPECT_EQ(entryCode.argumentFlags, 5);
  ASSERT_NE(entryCode.debugInfo, nullptr);
  EXPECT_EQ(entryCode.debugInfo->length, 8);
  EXPECT_EQ(entryCode.debugInfo->code, image_.Bytes().data() + debug + 4);
  EXPECT_EQ(entryCode.kind, CODE_KIND_RUN_FLAG);
}

// Before format 15 an entry is only a name and a length; the byte code
// follows at offset 8.
TEST_F(ByteCodeEntryTest, OldFormatCodeFollowsTheLength) {
  const uint32_t name = image_.Text("tsl_Object_a_Create_0");
  const uint32_t entry = image_.U32(name);
  image_.U32(4);           // length
  image_.U32(0xCAFEBABE);  // the byte code
  offsets_ = {entry};
  UseChunk(false);

  CCode code(0, 0);
  EXPECT_STREQ(code.name, "tsl_Object_a_Create_0");
  ASSERT_NE(code.vmCode, nullptr);
  EXPECT_EQ(code.vmCode->length, 4);
  EXPECT_EQ(code.vmCode->code, image_.Bytes().data() + entry + 8);
  // Only the newer format carries these.
  EXPECT_EQ(code.codeOffset, 0);
  EXPECT_EQ(code.localsCount, 0);
  EXPECT_EQ(code.argumentCount, 0);
  EXPECT_EQ(code.argumentFlags, 0);
  EXPECT_EQ(code.debugInfo, nullptr);
  EXPECT_STREQ(code.text, "");
}

TEST_F(ByteCodeEntryTest, MalformedEntriesNeverReadPastTheImage) {
  // Entry 0: header cut off by the end of the image.
  // Entry 1: name offset and code range outside the image.
  // Entry 2: debug table claiming more words than the image holds.
  // Entry 3: relative code offset pointing before the image.
  // Entry 4: entry offset outside the image.
  const uint32_t badName = image_.U32(0x7FFFFFF0);
  image_.U32(64);
  image_.U16(0);
  image_.U16(0);
  image_.U32(0x40000000);  // relative code offset far outside
  image_.U32(0);
  const uint32_t hugeDebugEntry = image_.U32(0);
  image_.U32(4);
  image_.U16(0);
  image_.U16(0);
  image_.U32(8);  // code right after this entry's header
  image_.U32(0);
  image_.U32(0x01020304);
  const uint32_t hugeDebug = image_.U32(0x40000000);
  const uint32_t beforeImage = image_.U32(0);
  image_.U32(4);
  image_.U16(0);
  image_.U16(0);
  image_.U32(uint32_t(-1000));
  image_.U32(0);
  const uint32_t cut = image_.U32(0);  // only 4 bytes of a header left
  offsets_ = {cut, badName, hugeDebugEntry, beforeImage, 0xFFFFFFF0};
  std::vector<uint32_t> debugOffsets = {0, 0, hugeDebug, 0, 0};
  UseChunk(true);
  GameCodeChunk.debugOffsets = debugOffsets.data();

  // Only entry 2 has readable byte code (its debug table is dropped).
  const int32_t expectedLength[] = {0, 0, 4, 0, 0};
  testing::internal::CaptureStdout();
  for (int index = 0; index < 5; ++index) {
    SCOPED_TRACE(index);
    CCode code(index, 0);
    EXPECT_STREQ(code.name, "");
    EXPECT_EQ(code.debugInfo, nullptr);
    const int32_t length = code.vmCode != nullptr ? code.vmCode->length : 0;
    EXPECT_EQ(length, expectedLength[index]);
    if (length == 0 && code.vmCode != nullptr) {
      EXPECT_EQ(code.vmCode->code, nullptr);
    }
    ScriptValue result = MakeRealValue(2.0);
    EXPECT_TRUE(ExecuteCode(kSelf, kOther, &code, &result, 0));
    EXPECT_EQ(result.real, 2.0);
  }
  testing::internal::GetCapturedStdout();
}

TEST_F(ByteCodeEntryTest, ByteCodeWithoutInterpreterLeavesResultAlone) {
  const uint32_t name = image_.Text("tsl_Script_x");
  const uint32_t entry = image_.U32(name);
  image_.U32(4);
  image_.U16(0);
  image_.U16(0);
  image_.U32(0x12345678);
  offsets_ = {entry};
  UseChunk(false);
  CCode code(0, 0);
  ScriptValue result = MakeRealValue(9.0);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(ExecuteCode(kSelf, kOther, &code, &result, 0));
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("tsl_Script_x"), std::string::npos) << log;
  EXPECT_EQ(result.real, 9.0);
}

TEST_F(ByteCodeEntryTest, CodeTableUsesTheChunksEntryCountAsFirstCapacity) {
  const uint32_t entry = image_.U32(0);
  image_.U32(0);
  image_.U16(0);
  image_.U16(0);
  offsets_ = {entry, entry};
  UseChunk(false);
  EXPECT_EQ(AddCode(1, 0), 0);
  EXPECT_EQ(AddCode(0, 0), 1);
  EXPECT_EQ(AddCode(5, 0), 2);  // out of range: an empty code
  ASSERT_NE(GetCode(2), nullptr);
  EXPECT_EQ(GetCode(2)->vmCode, nullptr);
  EXPECT_EQ(CodeTableCount(), 3);
}

}  // namespace

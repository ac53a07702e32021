// The game data loader over hand-made files: the container walk and its
// refusals, the header, the code tables and their reference chains, the
// options, the language tables, the scripts and the compiled game's link.
// Round trips through the data-file writer live in DataWriterTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "runtime/Base/Value.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Code/CCode.h"
#include "runtime/Code/Constants.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Option/Options.h"
#include "runtime/Room/CollisionTree.h"
#include "runtime/Run/GameCodeLink.h"
#include "runtime/Run/GameData.h"
#include "runtime/Run/GameDataSeam.h"
#include "runtime/Run/GameDataState.h"
#include "runtime/Run/GameHeader.h"
#include "runtime/Run/Language.h"
#include "runtime/Run/GameSpeed.h"
#include "runtime/Run/MainLoopSeam.h"
#include "runtime/Script/Script.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "runtime/Variable/VariableAccess.h"
#include "runtime/Variable/VariableNames.h"
#include "tests/fuzz/LoaderFuzz.h"

namespace {

// ---------------------------------------------------------------------------
// Building files by hand

// Little-endian words of a payload.
class Bytes {
 public:
  Bytes& U8(uint8_t v) {
    data.push_back(v);
    return *this;
  }
  Bytes& U16(uint16_t v) { return Raw(&v, 2); }
  Bytes& U32(uint32_t v) { return Raw(&v, 4); }
  Bytes& I32(int32_t v) { return Raw(&v, 4); }
  Bytes& F32(float v) { return Raw(&v, 4); }
  Bytes& Zeros(size_t n) {
    data.insert(data.end(), n, 0);
    return *this;
  }
  Bytes& Tag(const char* tag) { return Raw(tag, 4); }
  Bytes& Raw(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    data.insert(data.end(), b, b + n);
    return *this;
  }
  void PutU32(size_t at, uint32_t v) { std::memcpy(data.data() + at, &v, 4); }

  std::vector<uint8_t> data;
};

// A "FORM" file whose texts sit in a "DAFL" chunk (read by nothing) right
// after the container header, so their offsets are known before the other
// chunks are written.
class GameFile {
 public:
  explicit GameFile(const std::vector<std::string>& texts = {}) {
    file_.Tag("FORM").U32(0);
    Bytes strings;
    for (const std::string& text : texts) {
      offsets_[text] = uint32_t(FORM_HEADER_SIZE + CHUNK_HEADER_SIZE + strings.data.size());
      strings.Raw(text.c_str(), text.size() + 1);
    }
    if (!texts.empty()) Chunk("DAFL", strings);
  }

  uint32_t Text(const std::string& text) const { return offsets_.at(text); }
  // The image offset at which the payload of the next chunk begins.
  uint32_t NextPayload() const { return uint32_t(file_.data.size() + CHUNK_HEADER_SIZE); }

  GameFile& Chunk(const char* tag, const Bytes& payload) {
    file_.Tag(tag).U32(uint32_t(payload.data.size()));
    file_.data.insert(file_.data.end(), payload.data.begin(), payload.data.end());
    return *this;
  }

  std::vector<uint8_t> Build() const {
    Bytes whole = file_;
    whole.PutU32(4, uint32_t(whole.data.size() - FORM_HEADER_SIZE));
    return whole.data;
  }

 private:
  Bytes file_;
  std::map<std::string, uint32_t> offsets_;
};

struct HeaderFields {
  uint8_t format = 17;
  int32_t major = 2;
  uint32_t gameName = 0;
  uint32_t displayName = 0;
  int32_t gameId = 0;
  int32_t width = 640;
  int32_t height = 480;
  uint32_t flags = 0;
  std::vector<int32_t> rooms;
  float gameSpeed = 60.0f;
};

// A header payload laid out as its format places the fields.
Bytes HeaderPayload(const HeaderFields& fields) {
  const uint32_t roomOffset = HeaderRoomOrderOffset(fields.format);
  const uint32_t roomsEnd = roomOffset + 4 + 4 * uint32_t(fields.rooms.size());
  Bytes b;
  b.Zeros(std::max<uint32_t>(roomsEnd + 44, 132));
  b.data[1] = fields.format;
  b.PutU32(12, 100000);    // last instance id
  b.PutU32(16, 10000000);  // last tile id
  b.PutU32(20, uint32_t(fields.gameId));
  b.PutU32(40, fields.gameName);
  b.PutU32(44, uint32_t(fields.major));
  b.PutU32(60, uint32_t(fields.width));
  b.PutU32(64, uint32_t(fields.height));
  b.PutU32(68, fields.flags);
  if (fields.format >= HEADER_FORMAT_DISPLAY_NAME) b.PutU32(100, fields.displayName);
  b.PutU32(roomOffset, uint32_t(fields.rooms.size()));
  for (size_t i = 0; i < fields.rooms.size(); ++i) {
    b.PutU32(roomOffset + 4 + 4 * i, uint32_t(fields.rooms[i]));
  }
  uint32_t speed;
  std::memcpy(&speed, &fields.gameSpeed, 4);
  b.PutU32(roomsEnd + 40, speed);
  return b;
}

Bytes CountedWords(const std::vector<uint32_t>& words) {
  Bytes b;
  b.U32(uint32_t(words.size()));
  for (uint32_t w : words) b.U32(w);
  return b;
}

// ---------------------------------------------------------------------------

class GameDataLoaderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (BuiltinVariableCount() == 0) InitBuiltinVariables();
  }

  void SetUp() override {
    HeadlessMode = true;
    Settings = RunSettings();
    GameOptions = GameOptionsRecord();
    SleepMargin = 10;
    ExitCode = 0;
    NewRoomCode = ROOM_NONE;
    logPath_ = (std::filesystem::temp_directory_path() / "loader_test_debug.log").string();
    std::remove(logPath_.c_str());
    // The start-up log and the error console both end up in the one file.
    ASSERT_TRUE(SetDebugOutputFile(logPath_.c_str()));
    ASSERT_TRUE(SetOutputFile(logPath_.c_str()));
  }

  void TearDown() override {
    FreeGameData();
    FreeBuiltinFunctions();
    ResetChunkReaders();
    SetGameCodeLinkFiller(nullptr);
    if (GlobalScope != nullptr) DisposeObject(GlobalScope, false);
    GlobalScope = nullptr;
    ClearVariableNameTables();
    ResetErrorState();
    ResetConsoleOutputs();
    std::remove(logPath_.c_str());
    HeadlessMode = false;
  }

  // Both passes over the bytes, kept alive for the readers' pointers.
  bool Load(const std::vector<uint8_t>& bytes) {
    image_ = bytes;
    image_.push_back(0);
    ScanGameDataHeader(image_.data(), uint32_t(bytes.size()));
    return ProcessChunks(image_.data(), uint32_t(bytes.size()));
  }

  std::string Log() const {
    std::ifstream in(logPath_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::vector<uint8_t> image_;
  std::string logPath_;
};

// A minimal whole file: a header and one script.
GameFile ValidFile() {
  GameFile file({"game", "scr_a"});
  HeaderFields header;
  header.gameName = file.Text("game");
  file.Chunk("GEN8", HeaderPayload(header));
  Bytes scripts;
  const uint32_t record = file.NextPayload() + 8;
  scripts.U32(1).U32(record).U32(file.Text("scr_a")).U32(0);
  file.Chunk("SCPT", scripts);
  return file;
}

// ---------------------------------------------------------------------------
// The container

TEST_F(GameDataLoaderTest, WholeFileLoadsItsChunksInOrder) {
  EXPECT_TRUE(Load(ValidFile().Build()));
  EXPECT_EQ(GameHeader.gameName, "game");
  EXPECT_STREQ(GetScriptName(0), "scr_a");
  const std::string log = Log();
  const size_t header = log.find("Process Chunk: GEN8");
  const size_t scripts = log.find("Process Chunk: SCPT");
  EXPECT_NE(log.find("Get Header Information\nInitTSLFunctions\n"), std::string::npos);
  ASSERT_NE(header, std::string::npos);
  ASSERT_NE(scripts, std::string::npos);
  EXPECT_LT(header, scripts);
  EXPECT_GT(BuiltinFunctionCount(), 0);
}

// Every container that does not hold together loads no chunk at all: no
// header, no scripts, and the full pass answers false.
TEST_F(GameDataLoaderTest, BrokenContainersLoadNothing) {
  const std::vector<uint8_t> whole = ValidFile().Build();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"magic only", {'F', 'O', 'R', 'M'}});
  std::vector<uint8_t> notForm = whole;
  notForm[0] = 'X';
  cases.push_back({"not FORM", notForm});
  std::vector<uint8_t> oneShort = whole;
  Bytes patch;
  patch.data = oneShort;
  patch.PutU32(4, uint32_t(whole.size() - FORM_HEADER_SIZE - 1));
  cases.push_back({"length one short", patch.data});
  patch.PutU32(4, uint32_t(whole.size() - FORM_HEADER_SIZE + 1));
  cases.push_back({"length one long", patch.data});
  std::vector<uint8_t> cut(whole.begin(), whole.end() - 3);
  Bytes fixed;
  fixed.data = cut;
  fixed.PutU32(4, uint32_t(cut.size() - FORM_HEADER_SIZE));
  cases.push_back({"last chunk cut short", fixed.data});
  std::vector<uint8_t> trailing = whole;
  trailing.insert(trailing.end(), {'S', 'P', 'R', 'T'});
  Bytes trailingFixed;
  trailingFixed.data = trailing;
  trailingFixed.PutU32(4, uint32_t(trailing.size() - FORM_HEADER_SIZE));
  cases.push_back({"half a chunk header at the end", trailingFixed.data});
  Bytes huge;
  huge.Tag("FORM").U32(12).Tag("GEN8").U32(0xFFFFFFF0).U32(0);
  cases.push_back({"chunk length past the end", huge.data});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Load(c.bytes));
    EXPECT_TRUE(GameHeader.gameName.empty());
    EXPECT_EQ(GetScriptCount(), 0);
    EXPECT_EQ(BuiltinFunctionCount(), 0);
    EXPECT_EQ(Log().find("Process Chunk"), std::string::npos);
  }
  EXPECT_NE(Log().find("Game data file is damaged"), std::string::npos);
}

TEST_F(GameDataLoaderTest, EmptyChunksAreSkippedAndUnknownOnesFailTheLoad) {
  GameFile file = ValidFile();
  file.Chunk("AGRP", Bytes());
  file.Chunk("ZZZZ", Bytes());  // empty: skipped even though unknown
  EXPECT_TRUE(Load(file.Build()));

  GameFile unknown = ValidFile();
  Bytes payload;
  payload.U32(7);
  unknown.Chunk("ABCD", payload);
  Bytes globals = CountedWords({0});
  unknown.Chunk("GLOB", globals);
  EXPECT_FALSE(Load(unknown.Build()));
  EXPECT_NE(Log().find("unknown Chunk ABCD:" + std::to_string(int32_t(MakeChunkTag("ABCD")))),
            std::string::npos);
  // The walk goes on past the unknown chunk.
  EXPECT_EQ(GlobalScriptList().count, 1u);
}

TEST_F(GameDataLoaderTest, ChunkTablesThatLeaveTheirChunkAreRefused) {
  struct Case {
    const char* tag;
    Bytes payload;
  };
  Bytes longCount;
  longCount.U32(1000).U32(0);
  Bytes scriptOutside;
  scriptOutside.U32(1).U32(0x7FFFFFF0);
  Bytes languageCounts;
  languageCounts.U32(0).I32(0x40000000).I32(2).U32(0).U32(0);
  Bytes optionsCount;
  optionsCount.I32(-1).I32(2).Zeros(52).U32(0x10000000);
  const std::vector<Case> cases = {
      {"GLOB", longCount}, {"GMEN", longCount},      {"SCPT", longCount},
      {"SCPT", scriptOutside}, {"LANG", languageCounts}, {"OPTN", optionsCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    GameFile file = ValidFile();
    file.Chunk(c.tag, c.payload);
    EXPECT_FALSE(Load(file.Build()));
    EXPECT_NE(Log().find(std::string("Damaged game data in chunk ") + c.tag), std::string::npos);
  }
}

// The fuzz target's body over damaged copies of a valid file and random
// bytes: every run ends, none reads outside the image.
TEST_F(GameDataLoaderTest, FuzzBodySurvivesDamagedFiles) {
  const std::vector<uint8_t> whole = ValidFile().Build();
  std::mt19937 random(1234);
  for (int round = 0; round < 300; ++round) {
    std::vector<uint8_t> bytes = whole;
    const int flips = 1 + int(random() % 8);
    for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = uint8_t(random());
    if (round % 3 == 0) bytes.resize(random() % bytes.size());
    RunLoaderInput(bytes.data(), bytes.size());
  }
  std::vector<uint8_t> noise(512);
  for (uint8_t& b : noise) b = uint8_t(random());
  EXPECT_FALSE(RunLoaderInput(noise.data(), noise.size()));
}

// ---------------------------------------------------------------------------
// The header

TEST_F(GameDataLoaderTest, HeaderFieldsAndSwitches) {
  GameFile file({"my game", "My Game"});
  HeaderFields fields;
  fields.gameName = file.Text("my game");
  fields.displayName = file.Text("My Game");
  fields.gameId = 4242;
  fields.width = 1024;
  fields.height = 768;
  fields.flags = HEADER_FLAG_FULLSCREEN | HEADER_FLAG_NO_EXTERNAL_CALLS;
  fields.rooms = {3, 1, 2};
  fields.gameSpeed = 45.0f;
  file.Chunk("GEN8", HeaderPayload(fields));
  ASSERT_TRUE(Load(file.Build()));

  EXPECT_EQ(GameHeader.formatVersion, 17);
  EXPECT_EQ(GameByteCodeVersion, 17);
  EXPECT_TRUE(GameNewLayout);
  EXPECT_TRUE(NewDataFormat);
  EXPECT_EQ(GameHeader.gameId, 4242);
  EXPECT_EQ(GameId, 4242);
  EXPECT_STREQ(GameProjectName, "my game");
  EXPECT_STREQ(GameDisplayName, "My Game");
  EXPECT_EQ(GameHeader.windowWidth, 1024);
  EXPECT_EQ(GameHeader.windowHeight, 768);
  EXPECT_EQ(GameHeader.flags & HEADER_FLAG_FULLSCREEN, HEADER_FLAG_FULLSCREEN);
  EXPECT_TRUE(Settings.noExternalCalls);
  EXPECT_EQ(GameHeader.roomOrder, (std::vector<int32_t>{3, 1, 2}));
  EXPECT_TRUE(GameHeader.hasGameSpeed);
  EXPECT_DOUBLE_EQ(FrameRate_Get(), 45.0);
  EXPECT_EQ(GameGenerationMarker, GENERATION_MARKER_GEN8);
}

TEST_F(GameDataLoaderTest, HeaderFormsAndVersions) {
  struct Case {
    const char* tag;
    uint8_t format;
    int32_t major;
    bool windowed;
    int32_t marker;
    bool gameSpeed;
    bool fullScreen;
  };
  const Case cases[] = {
      {"GEN8", 17, 2, false, 800, true, true},  {"GEN7", 17, 2, false, 700, true, true},
      {"GENL", 17, 2, false, 700, true, true},  {"GEN8", 14, 1, false, 800, false, true},
      {"GEN8", 17, 2, true, 800, true, false},  {"GEN8", 9, 1, false, 800, false, true},
      {"GEN8", 11, 1, false, 800, false, true}, {"GEN8", 7, 1, false, 800, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " format " + std::to_string(c.format));
    Settings.windowed = c.windowed;
    FrameRate_SetFPS(30.0);
    HeaderFields fields;
    fields.format = c.format;
    fields.major = c.major;
    fields.flags = HEADER_FLAG_FULLSCREEN;
    fields.rooms = {5, 6};
    GameFile file;
    file.Chunk(c.tag, HeaderPayload(fields));
    ASSERT_TRUE(Load(file.Build()));
    EXPECT_EQ(GameGenerationMarker, c.marker);
    EXPECT_EQ(GameHeader.hasGameSpeed, c.gameSpeed);
    EXPECT_DOUBLE_EQ(FrameRate_Get(), c.gameSpeed ? 60.0 : 30.0);
    EXPECT_EQ((GameHeader.flags & HEADER_FLAG_FULLSCREEN) != 0, c.fullScreen);
    EXPECT_EQ(GameHeader.roomOrder, (std::vector<int32_t>{5, 6}));
    FreeGameData();
    FreeBuiltinFunctions();
  }
}

TEST_F(GameDataLoaderTest, DamagedHeadersAreRefused) {
  GameFile names({"x"});
  HeaderFields outside;
  outside.gameName = 0x7FFFFF00;
  Bytes rooms = HeaderPayload(HeaderFields());
  rooms.PutU32(HeaderRoomOrderOffset(17), 0x40000000);
  Bytes shortHeader;
  shortHeader.U8(0).U8(17).Zeros(30);
  const std::vector<Bytes> payloads = {HeaderPayload(outside), rooms, shortHeader};
  for (const Bytes& payload : payloads) {
    GameFile file;
    file.Chunk("GEN8", payload);
    EXPECT_FALSE(Load(file.Build()));
    EXPECT_EQ(BuiltinFunctionCount(), 0);
  }
}

TEST_F(GameDataLoaderTest, SeveralHeadersRegisterTheBuiltInsOnce) {
  GameFile one;
  one.Chunk("GEN8", HeaderPayload(HeaderFields()));
  ASSERT_TRUE(Load(one.Build()));
  const int registered = BuiltinFunctionCount();
  FreeGameData();
  FreeBuiltinFunctions();

  GameFile three;
  for (int i = 0; i < 3; ++i) three.Chunk("GEN8", HeaderPayload(HeaderFields()));
  ASSERT_TRUE(Load(three.Build()));
  EXPECT_EQ(BuiltinFunctionCount(), registered);
}

// ---------------------------------------------------------------------------
// Code tables of byte code

// A format-15 code chunk with one entry whose byte code holds two function
// references and two variable references, chained by distance.
struct ByteCodeFile {
  std::vector<uint8_t> bytes;
  uint32_t functionOperands[2];
  uint32_t variableOperands[2];
};

ByteCodeFile MakeByteCodeFile(uint32_t functionCount, int32_t chainShift) {
  GameFile file({"code_0", "abs", "hp", "game"});
  HeaderFields header;
  header.gameName = file.Text("game");
  file.Chunk("GEN8", HeaderPayload(header));

  // The entry follows the table; its byte code follows its 20-byte record.
  const uint32_t entry = file.NextPayload() + 8;
  const uint32_t byteCode = entry + 20;
  Bytes code;
  code.U32(1).U32(entry);
  code.U32(file.Text("code_0")).U32(32).U16(0).U16(0).I32(int32_t(byteCode - (entry + 12))).U32(0);
  code.U32(0x40000000).U32(8);           // call; the next call is 8 bytes on
  code.U32(0x40000000).U32(0);           // call; last of its chain
  code.U32(0x40000000).U32(0xA0000008);  // push variable; the next is 8 bytes on
  code.U32(0x40000000).U32(0xA0000000);  // push variable; last
  file.Chunk("CODE", code);

  Bytes variables;
  variables.I32(1).I32(1).I32(0);
  variables.U32(file.Text("hp")).I32(SCOPE_GLOBAL).I32(0).U32(2).U32(byteCode + 16);
  file.Chunk("VARI", variables);

  Bytes functions;
  functions.U32(1).U32(file.Text("abs")).U32(functionCount);
  functions.U32(uint32_t(int64_t(byteCode) + chainShift));
  functions.U32(0);  // no code-locals records
  file.Chunk("FUNC", functions);

  ByteCodeFile result{};
  result.bytes = file.Build();
  result.functionOperands[0] = byteCode + 4;
  result.functionOperands[1] = byteCode + 12;
  result.variableOperands[0] = byteCode + 20;
  result.variableOperands[1] = byteCode + 28;
  return result;
}

uint32_t WordAt(const std::vector<uint8_t>& image, uint32_t at) {
  uint32_t word;
  std::memcpy(&word, image.data() + at, 4);
  return word;
}

TEST_F(GameDataLoaderTest, ReferenceChainsArePatchedInsideTheCode) {
  const ByteCodeFile file = MakeByteCodeFile(2, 0);
  ASSERT_TRUE(Load(file.bytes));
  int absIndex = -1;
  ASSERT_TRUE(FindFunctionIndex("abs", &absIndex));
  EXPECT_EQ(WordAt(image_, file.functionOperands[0]), uint32_t(absIndex));
  EXPECT_EQ(WordAt(image_, file.functionOperands[1]), uint32_t(absIndex));
  const uint32_t hp = uint32_t(VARIABLE_SLOT_ID_BASE);
  EXPECT_EQ(WordAt(image_, file.variableOperands[0]), 0xA0000000u | hp);
  EXPECT_EQ(WordAt(image_, file.variableOperands[1]), 0xA0000000u | hp);
  EXPECT_STREQ(GlobalNameAt(0), "hp");
}

TEST_F(GameDataLoaderTest, ChainsThatLeaveTheCodeOrCountTooFarAreRefused) {
  struct Case {
    const char* name;
    uint32_t count;
    int32_t shift;
  };
  const Case cases[] = {
      {"first reference before the code", 1, -4000},
      {"first reference past the code", 1, 4000},
      {"more references than the code holds", 0x7FFFFFFF, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ByteCodeFile file = MakeByteCodeFile(c.count, c.shift);
    EXPECT_FALSE(Load(file.bytes));
    EXPECT_NE(Log().find("a reference chain leaves the code"), std::string::npos);
    FreeGameData();
    FreeBuiltinFunctions();
  }
}

TEST_F(GameDataLoaderTest, VariableCountsLargerThanTheChunkAreRefused) {
  GameFile file;
  file.Chunk("GEN8", HeaderPayload(HeaderFields()));
  Bytes variables;
  variables.I32(0x20000001).I32(1).I32(0).Zeros(20);
  file.Chunk("VARI", variables);
  EXPECT_FALSE(Load(file.Build()));
  EXPECT_NE(Log().find("the variable counts are larger than the chunk"), std::string::npos);
}

TEST_F(GameDataLoaderTest, UnknownFunctionEndsTheLoad) {
  GameFile file({"no_such_function", "game"});
  HeaderFields header;
  header.gameName = file.Text("game");
  file.Chunk("GEN8", HeaderPayload(header));
  Bytes functions;
  functions.U32(1).U32(file.Text("no_such_function")).U32(0).U32(0).U32(0);
  file.Chunk("FUNC", functions);
  // The fatal report would end the test program: it is only recorded here.
  ErrorSuppressionScope suppressed;
  EXPECT_FALSE(Load(file.Build()));
  EXPECT_TRUE(suppressed.ErrorRaised());
  EXPECT_EQ(ExitCode, 1);
}

TEST_F(GameDataLoaderTest, OldByteCodeIsRenumbered) {
  GameFile file({"code_0"});
  HeaderFields header;
  header.format = 14;
  header.major = 1;
  file.Chunk("GEN8", HeaderPayload(header));
  const uint32_t entry = file.NextPayload() + 8;
  Bytes code;
  code.U32(1).U32(entry).U32(file.Text("code_0")).U32(12);
  code.U32(19u << 24);                           // old comparison 19
  code.U32((1u << 24) | (1u << 30) | (2u << 16)).U32(0xDEADBEEF);  // old 1 with a 4-byte operand
  file.Chunk("CODE", code);
  ASSERT_TRUE(Load(file.Build()));
  const uint32_t byteCode = entry + 8;
  EXPECT_EQ(WordAt(image_, byteCode), (21u << 24) | (3u << 8));
  EXPECT_EQ(WordAt(image_, byteCode + 4), (5u << 24) | (1u << 30) | (2u << 16));
  EXPECT_EQ(WordAt(image_, byteCode + 8), 0xDEADBEEFu);  // an operand is not an instruction
}

// ---------------------------------------------------------------------------
// Options

Bytes CurrentOptions(uint64_t flags, const std::vector<std::pair<uint32_t, uint32_t>>& constants,
                     int32_t version = 2) {
  Bytes b;
  b.I32(-1).I32(version).U32(uint32_t(flags)).U32(uint32_t(flags >> 32));
  b.I32(100).U32(0x123456).I32(2).I32(3).I32(4).I32(7).I32(8).Zeros(8).U32(0).U32(1);
  b.U32(uint32_t(constants.size()));
  for (auto [name, value] : constants) b.U32(name).U32(value);
  return b;
}

TEST_F(GameDataLoaderTest, OptionFlagsOfTheCurrentLayout) {
  const uint64_t flags = (1u << OPTION_BIT_FULLSCREEN) | (1u << OPTION_BIT_AUDIO_ENGINE) |
                         (1u << OPTION_BIT_KEEP_FOCUS) | (1u << OPTION_BIT_ABORT_ON_ERROR) |
                         (1u << OPTION_BIT_FORMAT5_FLAG) | (1u << 1);
  struct Case {
    bool windowed;
    uint8_t format;
    bool fullScreen;
    bool flag23;
  };
  // Flag 23 is not reset by a load: the older format, which ignores it, goes
  // first.
  for (const Case& c : {Case{true, 4, false, false}, Case{false, 17, true, true}}) {
    Settings.windowed = c.windowed;
    GameFile file;
    HeaderFields header;
    header.format = c.format;
    file.Chunk("GEN8", HeaderPayload(header));
    file.Chunk("OPTN", CurrentOptions(flags, {}));
    ASSERT_TRUE(Load(file.Build()));
    EXPECT_EQ(GameOptions.fullScreen, c.fullScreen);
    EXPECT_TRUE(GameOptions.useAudioEngine);
    EXPECT_FALSE(GameOptions.showCursor);
    EXPECT_TRUE(GameOptions.keepFocus);
    EXPECT_TRUE(EveryErrorAborts);
    EXPECT_EQ((GameOptions.storedFlags >> OPTION_BIT_FORMAT5_FLAG) & 1, c.flag23 ? 1u : 0u);
    EXPECT_EQ(GameOptions.storedFlags & 2u, 2u);
    EXPECT_EQ(GameOptions.windowColour, 0x123456u);
    EXPECT_EQ(GameOptions.resolutionCode, 3);
    // Major version 2: fast collision whatever the bits.
    EXPECT_TRUE(CollisionOptions.treeInUse);
    FreeGameData();
    FreeBuiltinFunctions();
  }
}

TEST_F(GameDataLoaderTest, OptionConstantsAndTheirSpecialNames) {
  GameFile file({"@@SleepMargin", "7", "@@DrawColour", "0xFF0000FF", "VersionMajor", "3",
                 "MY_CONSTANT", "42"});
  file.Chunk("GEN8", HeaderPayload(HeaderFields()));
  file.Chunk("OPTN", CurrentOptions(0, {{file.Text("@@SleepMargin"), file.Text("7")},
                                        {file.Text("@@DrawColour"), file.Text("0xFF0000FF")},
                                        {file.Text("VersionMajor"), file.Text("3")},
                                        {file.Text("MY_CONSTANT"), file.Text("42")}}));
  SleepMargin = 10;
  ASSERT_TRUE(Load(file.Build()));
  EXPECT_EQ(SleepMargin, 7);
  EXPECT_EQ(GameOptions.initialDrawColour, 0xFF0000FFu);
  EXPECT_EQ(GameOptions.gameVersionMajor, 3);
  // The special names are not constants; the others are, in order.
  const int32_t before = Constants.count;
  ASSERT_TRUE(Code_Constant_Prepare());
  EXPECT_EQ(Constants.count, before + 2);
  EXPECT_STREQ(Constants.names[before], "VersionMajor");
  EXPECT_STREQ(Constants.names[before + 1], "MY_CONSTANT");
}

TEST_F(GameDataLoaderTest, OptionsOfAnotherVersionChangeNothing) {
  GameFile file;
  file.Chunk("GEN8", HeaderPayload(HeaderFields()));
  file.Chunk("OPTN", CurrentOptions(1u << OPTION_BIT_KEEP_FOCUS, {}, 3));
  EXPECT_TRUE(Load(file.Build()));
  EXPECT_FALSE(GameOptions.keepFocus);
  EXPECT_TRUE(GameOptions.showCursor);
}

TEST_F(GameDataLoaderTest, OptionsOfTheOlderLayout) {
  Bytes b;
  b.Zeros(144);
  auto word = [&](uint32_t at, uint32_t v) { b.PutU32(at, v); };
  word(0, 1);      // full screen
  word(16, 1);     // show cursor
  word(60, 0);     // full-screen key off
  word(88, 1);     // keep focus
  word(128, 1);    // abort on every error
  word(136, 1);    // flag 23 (format 5 and later)
  word(140, 0);    // no constants
  GameFile file;
  HeaderFields header;
  header.format = 14;
  header.major = 1;
  file.Chunk("GEN8", HeaderPayload(header));
  file.Chunk("OPTN", b);
  ASSERT_TRUE(Load(file.Build()));
  EXPECT_TRUE(GameOptions.fullScreen);
  EXPECT_TRUE(GameOptions.showCursor);
  EXPECT_FALSE(GameOptions.fullScreenKey);
  EXPECT_TRUE(GameOptions.keepFocus);
  EXPECT_TRUE(EveryErrorAborts);
  EXPECT_EQ((GameOptions.storedFlags >> 23) & 1, 1u);
  EXPECT_EQ((GameOptions.storedFlags >> 24) & 1, 0u);
}

TEST_F(GameDataLoaderTest, OptionsFileBesideTheDataFile) {
  EXPECT_EQ(RunnerOptionsFilePath("/games/demo/data.win"), "/games/demo//options.ini");
  EXPECT_EQ(RunnerOptionsFilePath("C:\\games\\data.win"), "C:\\games\\/options.ini");
  EXPECT_EQ(RunnerOptionsFilePath("data.win"), "");

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "loader_test_game";
  std::filesystem::create_directories(folder);
  const std::vector<uint8_t> bytes = ValidFile().Build();
  std::ofstream(folder / "data.win", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  std::ofstream(folder / "options.ini") << "[Windows]\nSleepMargin=-5\n[DEFAULT]\nTrace=True\n";
  SleepMargin = 10;
  Settings.dataFilePath = (folder / "data.win").string();
  ASSERT_TRUE(RunnerLoadGame());
  EXPECT_EQ(SleepMargin, 0);  // a negative margin means none
  EXPECT_TRUE(Settings.trace);
  const std::string log = Log();
  EXPECT_NE(log.find("INIFile " + (folder / "").string() + "/options.ini Exists"), std::string::npos);
  EXPECT_NE(log.find("IFF wad found"), std::string::npos);
  EXPECT_EQ(GameDataImage().Size(), bytes.size());

  // The command line's margin wins over the file.
  FreeGameData();
  SleepMargin = 3;
  Settings.sleepMarginSet = true;
  ASSERT_TRUE(RunnerLoadGame());
  EXPECT_EQ(SleepMargin, 3);
  std::filesystem::remove_all(folder);
}

TEST_F(GameDataLoaderTest, MissingDataFileEndsWithExitCodeOne) {
  testing::internal::CaptureStdout();
  Settings.dataFilePath = "/nonexistent/folder/data.win";
  EXPECT_FALSE(RunnerLoadGame());
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(ExitCode, 1);
  EXPECT_NE(out.find("Unable to find game!!: /nonexistent/folder/data.win"), std::string::npos);
  EXPECT_EQ(GameDataImage().Size(), 0u);
}

// ---------------------------------------------------------------------------
// Language

TEST_F(GameDataLoaderTest, LanguageTables) {
  GameFile file({"english", "german", "hello", "hallo", "bye"});
  file.Chunk("GEN8", HeaderPayload(HeaderFields()));
  Bytes lang;
  lang.U32(1).I32(2).I32(2).U32(file.Text("english")).U32(file.Text("german"));
  lang.U32(file.Text("hello")).U32(0).U32(file.Text("hello")).U32(file.Text("hallo"));
  lang.U32(file.Text("bye")).U32(0).U32(file.Text("bye")).U32(0);
  file.Chunk("LANG", lang);
  ASSERT_TRUE(Load(file.Build()));
  EXPECT_EQ(Language_EntryCount(), 2);
  EXPECT_EQ(Language_Count(), 2);
  EXPECT_EQ(Language_Current(), 0);
  EXPECT_STREQ(Language_Name(1), "german");
  EXPECT_STREQ(Language_Text(0, 1), "hallo");
  EXPECT_EQ(Language_Text(1, 1), nullptr);  // offset 0: no text, not ""
  EXPECT_EQ(Language_EntrySecondText(0), nullptr);

  GameFile none({"english"});
  none.Chunk("GEN8", HeaderPayload(HeaderFields()));
  Bytes noEntries;
  noEntries.U32(1).I32(0).I32(1).U32(none.Text("english"));
  none.Chunk("LANG", noEntries);
  FreeGameData();
  FreeBuiltinFunctions();
  ASSERT_TRUE(Load(none.Build()));
  EXPECT_EQ(Language_EntryCount(), 0);
  EXPECT_EQ(Language_Count(), 0);
  EXPECT_EQ(Language_Current(), -1);
}

// ---------------------------------------------------------------------------
// Scripts and the compiled game's link

std::vector<std::string> calls;

void GlobalScriptOne(CInstance*, CInstance*) { calls.push_back("global 1"); }
void GlobalScriptTwo(CInstance*, CInstance*) { calls.push_back("global 2"); }
ScriptValue& ScriptKeepsArguments(CInstance*, CInstance*, ScriptValue& result, int32_t argc,
                                  ScriptValue** args) {
  calls.push_back("script with " + std::to_string(argc));
  AssignValueString(*args[0], "changed by the script");
  AssignValueReal(result, 99.0);
  return result;
}

const ScriptTableEntry kScriptTable[] = {
    {"tsl_Script_scr_a", nullptr, ScriptKeepsArguments},
    {"tsl_GlobalScript_0", GlobalScriptOne},
    {"tsl_GlobalScript_1", GlobalScriptTwo},
};

VariableSlotEntry linkVariables[] = {
    {"hp", 0}, {"score_total", 1}, {"room", -1}, {"no_such_builtin", -1}, {nullptr, 0},
};
BuiltinFunctionLink linkFunctions[] = {{"abs", -1}, {"no_such_function", -1}, {nullptr, -1}};

void FillTestLink(GameCodeLink* link) {
  link->globalVariableCount = 2;
  link->instanceVariableCount = 2;
  link->scriptCount = 3;
  link->variables = linkVariables;
  link->functions = linkFunctions;
  link->scriptTable = kScriptTable;
  link->stackTraceHead = nullptr;
}

// A file whose script and global scripts are the compiled ones above.
std::vector<uint8_t> CompiledGameFile() {
  GameFile file({"scr_a", "scr_a_again", "game"});
  HeaderFields header;
  header.gameName = file.Text("game");
  file.Chunk("GEN8", HeaderPayload(header));
  Bytes scripts;
  const uint32_t records = file.NextPayload() + 16;
  scripts.U32(3).U32(records).U32(0).U32(records + 8);
  scripts.U32(file.Text("scr_a")).U32(0).U32(file.Text("scr_a")).U32(0);
  file.Chunk("SCPT", scripts);
  file.Chunk("GLOB", CountedWords({1, 2}));
  return file.Build();
}

TEST_F(GameDataLoaderTest, ScriptTableLookups) {
  GameCodeLink link{};
  FillTestLink(&link);
  SetCompiledScriptTable(link.scriptTable, link.scriptCount);
  ASSERT_TRUE(Load(CompiledGameFile()));
  EXPECT_EQ(GetScriptCount(), 3);
  EXPECT_TRUE(ScriptExists(0));
  EXPECT_FALSE(ScriptExists(1));
  EXPECT_STREQ(GetScriptName(1), "<undefined>");
  EXPECT_STREQ(GetScriptName(-1), "<undefined>");
  EXPECT_EQ(FindScriptByName("scr_a"), 2);  // the higher of two
  EXPECT_EQ(FindScriptByName("missing"), -1);
  int index = -1;
  ASSERT_TRUE(FindFunctionIndex("scr_a", &index));
  EXPECT_EQ(index, SCRIPT_FUNCTION_BASE + 2);
  SetCompiledScriptTable(nullptr, 0);
}

TEST_F(GameDataLoaderTest, PrepareRunsGlobalScriptsInOrderAndScriptsReleaseArguments) {
  GameCodeLink link{};
  FillTestLink(&link);
  SetCompiledScriptTable(link.scriptTable, link.scriptCount);
  ASSERT_TRUE(Load(CompiledGameFile()));
  calls.clear();
  ASSERT_TRUE(Script_Prepare());
  EXPECT_EQ(calls, (std::vector<std::string>{"global 1", "global 2"}));

  ScriptValue args[3];
  AssignValueString(args[0] = MakeUndefinedValue(), "text");
  args[1] = MakeRealValue(1.0);
  args[2] = MakeRealValue(2.0);
  ScriptValue result = MakeUndefinedValue();
  EXPECT_TRUE(ExecuteScriptByIndex(0, nullptr, nullptr, 3, args, &result));
  EXPECT_EQ(calls.back(), "script with 3");
  EXPECT_EQ(result.Kind(), KIND_REAL);
  EXPECT_DOUBLE_EQ(result.real, 99.0);
  for (const ScriptValue& arg : args) EXPECT_EQ(arg.Kind(), KIND_UNDEFINED);
  EXPECT_FALSE(ExecuteScriptByIndex(1, nullptr, nullptr, 0, nullptr, &result));
  EXPECT_FALSE(ExecuteScriptByIndex(7, nullptr, nullptr, 0, nullptr, &result));
  SetCompiledScriptTable(nullptr, 0);
}

TEST_F(GameDataLoaderTest, ByteCodeScriptsWithoutCodeFailToPrepare) {
  ASSERT_TRUE(Load(ValidFile().Build()));  // a script, no "CODE" chunk, not compiled
  testing::internal::CaptureStdout();
  EXPECT_FALSE(Script_Prepare());
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("COMPILATION ERROR in Script: scr_a"), std::string::npos);
}

TEST_F(GameDataLoaderTest, LinkTablesAreFilledByName) {
  SetGameCodeLinkFiller(FillTestLink);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "loader_link_game";
  std::filesystem::create_directories(folder);
  const std::vector<uint8_t> bytes = CompiledGameFile();
  std::ofstream(folder / "data.win", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  Settings.dataFilePath = (folder / "data.win").string();
  testing::internal::CaptureStdout();
  ASSERT_TRUE(RunnerLoadGame());
  ScanGameDataHeader(GameDataImage().Bytes(), GameDataImage().Size());
  ASSERT_TRUE(LoadGameData());
  const std::string out = testing::internal::GetCapturedStdout();

  EXPECT_EQ(CurrentGameCodeLink()->scriptTable, kScriptTable);
  EXPECT_EQ(GlobalVariableCount(), 2);
  EXPECT_STREQ(GlobalNameAt(1), "score_total");
  EXPECT_STREQ(InstanceNameAt(0), "hp");
  EXPECT_EQ(linkVariables[0].id, VARIABLE_SLOT_ID_BASE + 0);
  EXPECT_EQ(linkVariables[1].id, VARIABLE_SLOT_ID_BASE + 1);
  EXPECT_EQ(linkVariables[2].id, FindBuiltinVariable("room"));
  EXPECT_GE(linkVariables[2].id, 0);
  // A name that nothing carries becomes a variable of its own, and is said.
  EXPECT_GE(linkVariables[3].id, VARIABLE_SLOT_ID_BASE);
  EXPECT_NE(out.find("Unable to find variable no_such_builtin"), std::string::npos);
  int absIndex = -1;
  ASSERT_TRUE(FindFunctionIndex("abs", &absIndex));
  EXPECT_EQ(linkFunctions[0].index, absIndex);
  EXPECT_EQ(linkFunctions[1].index, -1);
  EXPECT_NE(out.find("Unable to find function no_such_function"), std::string::npos);
  // The global object is sized for the game's variables.
  EXPECT_NE(GlobalScope, nullptr);
  std::filesystem::remove_all(folder);
}

}  // namespace

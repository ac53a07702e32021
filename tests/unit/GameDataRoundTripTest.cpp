// Round trips: game data files written by the data-file writer, loaded by
// the runtime's readers, compared with what was described. One test per
// reader of the start-up (header, options, code, variables, functions,
// strings, scripts, global and game-end lists, language), and the compiled
// game itself: its code table, scripts, links and global scripts.
#include <gtest/gtest.h>

#include "gamedata/tool/ObjectChunkWriter.h"
#include "runtime/Function/Function_Graphics.h"

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "gamedata/tool/BackgroundChunkWriter.h"
#include "gamedata/tool/FontChunkWriter.h"
#include "gamedata/tool/TextureChunkWriter.h"
#include "game/CodeTable.h"
#include "game/GameLink.h"
#include "game/GameVariables.h"
#include "runtime/Background/Background_Main.h"
#include "runtime/Base/Value.h"
#include "runtime/Font/Font_Main.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Code/CCode.h"
#include "runtime/Code/Constants.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/Instance.h"
#include "runtime/Option/Options.h"
#include "runtime/Run/GameCodeLink.h"
#include "runtime/Run/GameData.h"
#include "runtime/Run/GameHeader.h"
#include "runtime/Run/Language.h"
#include "runtime/Script/Script.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "runtime/Variable/VariableAccess.h"
#include "runtime/Variable/VariableNames.h"
#include "tests/support/GameDataFixtures.h"

namespace {

using datawriter::GameDescription;

class GameDataRoundTripTest : public ::testing::Test {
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
  }

  void TearDown() override {
    FreeGameData();
    FreeBuiltinFunctions();
    ResetChunkReaders();
    SetGameCodeLinkFiller(nullptr);
    SetCompiledScriptTable(nullptr, 0);
    if (GlobalScope != nullptr) DisposeObject(GlobalScope, false);
    GlobalScope = nullptr;
    ClearVariableNameTables();
    FreeConstants();
    ResetErrorState();
    HeadlessMode = false;
  }

  // Writes the game and runs both passes over the image, kept alive for the
  // readers' pointers into it.
  bool Load(const GameDescription& game) {
    image_ = fixtures::WriteImage(game);
    const uint32_t size = uint32_t(image_.size());
    image_.push_back(0);
    ScanGameDataHeader(image_.data(), size);
    return ProcessChunks(image_.data(), size);
  }

  // Writes the game as a file and loads it the way the start-up does: the
  // compiled game's link is filled and its tables are set up.
  bool LoadCompiledGameFile(const GameDescription& game) {
    SetGameCodeLinkFiller(FillGameCodeLink);
    Settings.dataFilePath = folder_.File("data.win");
    fixtures::WriteFile(Settings.dataFilePath, fixtures::WriteImage(game));
    if (!RunnerLoadGame()) return false;
    // The start-up registers the camera built-ins with the display; the
    // global scripts make a camera.
    if (int index = -1; !FindFunctionIndex("camera_create", &index)) RegisterCameraFunctions();
    ScanGameDataHeader(GameDataImage().Bytes(), GameDataImage().Size());
    return LoadGameData();
  }

  fixtures::TempFolder folder_;
  std::vector<uint8_t> image_;
};

// ---------------------------------------------------------------------------
// Header

struct HeaderCase {
  const char* tag;
  uint8_t format;
  int32_t expectedMarker;
};

void PrintTo(const HeaderCase& form, std::ostream* out) { *out << form.tag << " format " << int(form.format); }

class HeaderRoundTripTest : public GameDataRoundTripTest,
                            public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderRoundTripTest, ReadsBackEveryFieldOfItsFormat) {
  const HeaderCase& form = GetParam();
  GameDescription game = fixtures::MinimalGame();
  datawriter::HeaderDescription& header = *game.header;
  header.tag = form.tag;
  header.formatVersion = form.format;
  header.debugOff = 0;
  header.configName = "Release";
  header.gameName = "RoundTrip";
  header.displayName = "Round Trip";
  header.lastInstanceId = 100123;
  header.lastTileId = 10000456;
  header.gameGuid = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  header.majorVersion = 2;
  header.windowWidth = 800;
  header.windowHeight = 600;
  header.flags = datawriter::HEADER_BUILTIN_SPLASH;
  header.featureFlags = 0x0000002A00000004ull;  // low word without its top bit
  header.storeAppId = 480;
  header.roomOrder = {2, 0, 1};
  header.gameSpeed = 30.0f;
  ASSERT_TRUE(Load(game));

  EXPECT_EQ(GameGenerationMarker, form.expectedMarker);
  EXPECT_EQ(GameHeader.formatVersion, form.format);
  EXPECT_FALSE(GameHeader.debugOff);
  EXPECT_EQ(GameHeader.configName, "Release");
  EXPECT_EQ(GameHeader.gameName, "RoundTrip");
  EXPECT_EQ(GameHeader.lastInstanceId, 100123);
  EXPECT_EQ(GameHeader.lastTileId, 10000456);
  EXPECT_EQ(GameHeader.gameId, int32_t(fixtures::kFixtureGameId));
  EXPECT_EQ(std::memcmp(GameHeader.gameGuid, header.gameGuid.data(), 16), 0);
  EXPECT_EQ(GameHeader.majorVersion, 2);
  EXPECT_EQ(GameHeader.windowWidth, 800);
  EXPECT_EQ(GameHeader.windowHeight, 600);
  EXPECT_EQ(GameHeader.flags, uint32_t(datawriter::HEADER_BUILTIN_SPLASH));
  EXPECT_EQ(GameHeader.roomOrder, header.roomOrder);
  EXPECT_EQ(GameHeader.displayName, form.format >= HEADER_FORMAT_DISPLAY_NAME ? "Round Trip" : "");
  EXPECT_EQ(GameHeader.featureFlags,
            form.format >= HEADER_FORMAT_FEATURE_FLAGS ? header.featureFlags : ~uint64_t{0});
  if (form.format >= HEADER_FORMAT_STORE_ID) {
    EXPECT_EQ(GameHeader.storeAppId, 480);
  }
  EXPECT_EQ(GameHeader.hasGameSpeed, form.format >= HEADER_FORMAT_GAME_SPEED);
  if (GameHeader.hasGameSpeed) {
    EXPECT_DOUBLE_EQ(GameHeader.gameSpeed, 30.0);
  }
  EXPECT_EQ(GameNewLayout, form.format >= HEADER_FORMAT_NEW_LAYOUT);
}

INSTANTIATE_TEST_SUITE_P(Forms, HeaderRoundTripTest,
                         ::testing::Values(HeaderCase{"GEN8", 17, GENERATION_MARKER_GEN8},
                                           HeaderCase{"GEN7", 17, GENERATION_MARKER_GEN7},
                                           HeaderCase{"GENL", 17, GENERATION_MARKER_GEN7},
                                           HeaderCase{"GEN8", 14, GENERATION_MARKER_GEN8},
                                           HeaderCase{"GEN8", 13, GENERATION_MARKER_GEN8},
                                           HeaderCase{"GEN8", 12, GENERATION_MARKER_GEN8},
                                           HeaderCase{"GEN8", 11, GENERATION_MARKER_GEN8},
                                           HeaderCase{"GEN8", 10, GENERATION_MARKER_GEN8},
                                           HeaderCase{"GEN8", 9, GENERATION_MARKER_GEN8}),
                         [](const auto& info) {
                           return std::string(info.param.tag) + "Format" + std::to_string(info.param.format);
                         });

// ---------------------------------------------------------------------------
// Options

class OptionsRoundTripTest : public GameDataRoundTripTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OptionsRoundTripTest, ReadsBackFlagsFieldsAndConstants) {
  const bool older = GetParam();
  GameDescription game = fixtures::MinimalGame();
  datawriter::OptionsDescription& options = *game.options;
  options.olderLayout = older;
  options.flags = datawriter::OPTION_FULL_SCREEN | datawriter::OPTION_KEEP_FOCUS |
                  datawriter::OPTION_CHANGE_RESOLUTION;  // cursor and full-screen key off
  options.windowColour = 0x00336699;
  options.colourDepthCode = 2;
  options.resolutionCode = 3;
  options.frequencyCode = 1;
  options.scale = 50;
  options.storedText = "kept";
  options.constants = {{"VersionMajor", "4"},   {"VersionMinor", "7"},
                       {"@@SleepMargin", "6"},  {"@@DrawColour", "0xFF0000FF"},
                       {"RT_CONSTANT", "12"}};
  ASSERT_TRUE(Load(game));

  EXPECT_TRUE(GameOptions.fullScreen);
  EXPECT_TRUE(GameOptions.keepFocus);
  EXPECT_TRUE(GameOptions.changeResolution);
  EXPECT_FALSE(GameOptions.showCursor);
  EXPECT_FALSE(GameOptions.fullScreenKey);
  EXPECT_EQ(GameOptions.windowColour, 0x00336699u);
  EXPECT_EQ(GameOptions.colourDepthCode, 2);
  EXPECT_EQ(GameOptions.resolutionCode, 3);
  EXPECT_EQ(GameOptions.frequencyCode, 1);
  EXPECT_EQ(GameOptions.scale, 50);
  EXPECT_EQ(GameOptions.storedText, "kept");
  EXPECT_EQ(GameOptions.gameVersionMajor, 4);
  EXPECT_EQ(GameOptions.gameVersionMinor, 7);
  EXPECT_EQ(SleepMargin, 6);
  EXPECT_EQ(GameOptions.initialDrawColour, 0xFF0000FFu);
  // The special names are not declared; the others are, in order.
  ASSERT_TRUE(Code_Constant_Prepare());
  EXPECT_NE(FindConstant("RT_CONSTANT"), nullptr);
  EXPECT_EQ(FindConstant("@@SleepMargin"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, OptionsRoundTripTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Older" : "Current"; });

// ---------------------------------------------------------------------------
// Code, variables, functions and strings (byte-code files)

class CodeRoundTripTest : public GameDataRoundTripTest, public ::testing::WithParamInterface<int> {};

TEST_P(CodeRoundTripTest, EntriesReadBackTheirNamesAndByteCode) {
  const int format = GetParam();
  GameDescription game = fixtures::MinimalGame();
  // Instructions whose opcode field is 0 keep their bytes in both layouts.
  game.code = std::vector<datawriter::CodeEntryDescription>{
      {"code_first", {0x01, 0x02, 0x00, 0x00, 0x05, 0x06, 0x00, 0x00}, 3, 0x2002, 0},
      {"code_empty", {}, 0, 0, 0},
      {"code_second", {0x11, 0x00, 0x00, 0x00}, 0, 1, 0},
  };
  game.header->formatVersion = uint8_t(format);
  ASSERT_TRUE(Load(game));
  for (int32_t index = 0; index < int32_t(game.code->size()); ++index) {
    const datawriter::CodeEntryDescription& described = (*game.code)[index];
    CCode code(index, 0);
    EXPECT_STREQ(code.name, described.name.c_str());
    ASSERT_NE(code.vmCode, nullptr);
    ASSERT_EQ(code.vmCode->length, int32_t(described.byteCode.size()));
    if (!described.byteCode.empty()) {
      EXPECT_EQ(std::memcmp(code.vmCode->code, described.byteCode.data(), described.byteCode.size()), 0);
    }
    if (format >= 15) {
      EXPECT_EQ(code.localsCount, described.localsCount);
      EXPECT_EQ(code.argumentCount, described.argumentWord & 0x1FFF);
      EXPECT_EQ(code.argumentFlags, described.argumentWord >> 13);
    }
  }
}

// Format 15 and later keep the byte code apart from the entries; older
// formats right after the entry's name and length words.
INSTANTIATE_TEST_SUITE_P(Formats, CodeRoundTripTest, ::testing::Values(17, 14),
                         [](const auto& info) { return "Format" + std::to_string(info.param); });

TEST_F(GameDataRoundTripTest, VariablesFunctionsAndStringsReadBack) {
  GameDescription game = fixtures::MinimalGame();
  game.variables = datawriter::VariableTableDescription{
      2, 3, 1, {{"gold", -5, 0}, {"keys", -5, 1}, {"hp", -1, 0}, {"speed_bonus", -1, 2}}};
  game.functions = datawriter::FunctionTableDescription{
      {"abs", "string"}, {{"tsl_Script_walk", {{0, "step"}, {1, "target"}}}}};
  ASSERT_TRUE(Load(game));

  EXPECT_EQ(GlobalVariableCount(), 2);
  EXPECT_EQ(InstanceVariableCount(), 3);
  EXPECT_STREQ(GlobalNameAt(1), "keys");
  EXPECT_STREQ(InstanceNameAt(2), "speed_bonus");
  EXPECT_STREQ(VariableName("tsl_Script_walk", SCOPE_LOCAL, VARIABLE_SLOT_ID_BASE + 1), "target");

  // Every text of the file sits in the string table as {length, bytes, 0}.
  const StringTableRef& strings = GameStringTable();
  const DataView image(image_.data(), uint32_t(image_.size() - 1));
  std::vector<std::string> texts;
  for (uint32_t i = 0; i < strings.count; ++i) {
    uint32_t record = 0, length = 0;
    ASSERT_TRUE(strings.offsets.ReadU32(4 * i, record));
    ASSERT_TRUE(image.ReadU32(record, length));
    const char* text = nullptr;
    ASSERT_TRUE(ImageText(image, record + 4, text));
    EXPECT_EQ(std::strlen(text), length);
    texts.push_back(text);
  }
  for (const char* expected : {"gold", "speed_bonus", "abs", "tsl_Script_walk", "target", "FixtureGame"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  }
}

TEST_F(GameDataRoundTripTest, AFunctionNameThatNothingCarriesFailsTheLoad) {
  GameDescription game = fixtures::MinimalGame();
  game.functions = datawriter::FunctionTableDescription{{"abs", "no_such_builtin"}, {}};
  // The fatal report would end the test program: it is only recorded here.
  ErrorSuppressionScope suppressed;
  EXPECT_FALSE(Load(game));
  EXPECT_TRUE(suppressed.ErrorRaised());
  EXPECT_EQ(ExitCode, 1);
}

// ---------------------------------------------------------------------------
// Scripts, code-index lists and language

TEST_F(GameDataRoundTripTest, ScriptsAndCodeIndexListsReadBack) {
  GameDescription game = fixtures::MinimalGame();
  game.scripts = std::vector<std::optional<datawriter::ScriptDescription>>{
      datawriter::ScriptDescription{"scr_move", 4}, std::nullopt, datawriter::ScriptDescription{"scr_jump", 2},
      datawriter::ScriptDescription{"scr_move", 7}};
  // With a code chunk the second word of a script is its code index.
  game.code = std::vector<datawriter::CodeEntryDescription>(10);
  game.globalScripts = std::vector<int32_t>{5, 3, 9};
  game.gameEndScripts = std::vector<int32_t>{8};
  ASSERT_TRUE(Load(game));

  EXPECT_EQ(GetScriptCount(), 4);
  EXPECT_STREQ(GetScriptName(0), "scr_move");
  EXPECT_STREQ(GetScriptName(1), "<undefined>");
  EXPECT_EQ(GetScript(1), nullptr);
  EXPECT_EQ(GetScript(2)->codeIndex, 2);
  EXPECT_EQ(FindScriptByName("scr_move"), 3);
  const CodeIndexList& globals = GlobalScriptList();
  EXPECT_EQ(std::vector<int32_t>(globals.indices, globals.indices + globals.count), *game.globalScripts);
  const CodeIndexList& ends = GameEndScriptList();
  EXPECT_EQ(std::vector<int32_t>(ends.indices, ends.indices + ends.count), *game.gameEndScripts);
}

TEST_F(GameDataRoundTripTest, LanguageTablesReadBackWithMissingTextsAsNull) {
  GameDescription game = fixtures::MinimalGame();
  game.language = datawriter::LanguageTableDescription{};
  game.language->languages = {"English", "Deutsch", "Français"};
  game.language->entries = {{"greeting", "menu", {"Hello", "Hallo", "Bonjour"}},
                            {"farewell", std::nullopt, {"Bye", std::nullopt}}};
  ASSERT_TRUE(Load(game));
  ASSERT_EQ(Language_Count(), 3);
  ASSERT_EQ(Language_EntryCount(), 2);
  EXPECT_EQ(Language_Current(), 0);
  EXPECT_STREQ(Language_Name(2), "Français");
  EXPECT_STREQ(Language_EntryKey(0), "greeting");
  EXPECT_STREQ(Language_EntrySecondText(0), "menu");
  EXPECT_STREQ(Language_Text(0, 1), "Hallo");
  EXPECT_STREQ(Language_Text(1, 0), "Bye");
  EXPECT_EQ(Language_EntrySecondText(1), nullptr);
  EXPECT_EQ(Language_Text(1, 1), nullptr);
  EXPECT_EQ(Language_Text(1, 2), nullptr);
}

TEST_F(GameDataRoundTripTest, DebugInformationBesideTheDataFileIsKept) {
  // The debug file is a chunk container of its own; the writer makes it
  // without a header or options.
  GameDescription debug;
  debug.header.reset();
  debug.options.reset();
  const auto words = [](std::vector<uint32_t> values) {
    return [values](datawriter::ImageWriter& writer) {
      for (uint32_t value : values) writer.U32(value);
    };
  };
  debug.extraChunks = {{"DBGI", words({1, 7})}, {"SCPT", words({1, 2, 3})}, {"INST", words({0})}};
  fixtures::WriteFile(folder_.File("data.kvdebug"), fixtures::WriteImage(debug));
  Settings.dataFilePath = folder_.File("data.win");
  fixtures::WriteFile(Settings.dataFilePath, fixtures::WriteImage(fixtures::MinimalGame()));
  ASSERT_TRUE(RunnerLoadGame());

  const DebugInformation& information = GameDebugInformation();
  const auto wordsOf = [](const DataView& view) {
    std::vector<uint32_t> values(view.Size() / 4);
    for (size_t i = 0; i < values.size(); ++i) view.ReadU32(4 * i, values[i]);
    return values;
  };
  EXPECT_EQ(wordsOf(information.debugRecords), (std::vector<uint32_t>{1, 7}));
  EXPECT_EQ(wordsOf(information.sourceTexts), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(wordsOf(information.instanceNames), (std::vector<uint32_t>{0}));
}

// ---------------------------------------------------------------------------
// The compiled game

TEST_F(GameDataRoundTripTest, CompiledGameBindsCodeScriptsAndLinksByPosition) {
  ASSERT_TRUE(LoadCompiledGameFile(fixtures::CompiledGame()));

  // Code index N is script-table entry N, named as the data file names it.
  for (int32_t index = 0; index < kGameCodeCount; ++index) {
    CCode code(index, 0);
    EXPECT_EQ(code.compiled, &GameScriptTable[index]);
    EXPECT_STREQ(code.name, kGameCodeTable[index].functionName);
  }
  // Scripts are numbered as the code table lists them.
  ASSERT_EQ(GetScriptCount(), GameScriptCount());
  ASSERT_TRUE(Script_Prepare());
  for (int32_t script = 0; script < GetScriptCount(); ++script) {
    const CScript* resource = GetScript(script);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(GameScriptIndex(resource->name), script);
    ASSERT_NE(resource->compiled, nullptr);
    EXPECT_EQ(resource->compiled, &GameScriptTable[resource->codeIndex]);
    EXPECT_EQ(std::string(resource->compiled->name), std::string("tsl_Script_") + resource->name);
  }
  // The link tables carry the ids and indices of their names. A game
  // variable must not share its name with a built-in, which the link would
  // take first.
  for (int32_t slot = 0; slot < GAME_VARIABLE_COUNT; ++slot) {
    EXPECT_EQ(FindBuiltinVariable(kGameVariableNames[slot]), -1) << kGameVariableNames[slot];
    EXPECT_EQ(GameVariableLinks[slot].id, VARIABLE_SLOT_ID_BASE + slot) << kGameVariableNames[slot];
    EXPECT_STREQ(GlobalNameAt(slot), kGameVariableNames[slot]);
  }
  EXPECT_EQ(GameVariableLinks[BV_game_id].id, FindBuiltinVariable("game_id"));
  int stringIndex = -1;
  ASSERT_TRUE(FindFunctionIndex("string", &stringIndex));
  EXPECT_EQ(GameFunctionLinks[FN_string].index, stringIndex);
  EXPECT_EQ(GameFunctionLinks[FN_scr_greet].index, SCRIPT_FUNCTION_BASE + GameScriptIndex("scr_greet"));
}

TEST_F(GameDataRoundTripTest, CompiledGlobalScriptsRunInOrderAndScriptsRunByIndex) {
  GameDescription game = fixtures::CompiledGame();
  datawriter::AddObjectChunk(game, datawriter::DescribeCompiledObjects());
  ASSERT_TRUE(LoadCompiledGameFile(game));
  ASSERT_TRUE(Script_Prepare());
  // The four global scripts set up the compatibility globals and the table
  // of object depths, indexed by object number.
  const ScriptValue& depths = *GlobalScope->SlotAt(SLOT___objectID2Depth);
  ASSERT_EQ(depths.Kind(), KIND_ARRAY);
  ASSERT_EQ(depths.array->rowCount, 1);
  ASSERT_GT(depths.array->rows[0].length, GameObjectIndex("ob_player"));
  EXPECT_DOUBLE_EQ(depths.array->rows[0].elements[GameObjectIndex("ob_player")].real, -80.0);
  EXPECT_DOUBLE_EQ(depths.array->rows[0].elements[GameObjectIndex("ob_transition")].real, -100000000.0);
  const ScriptValue& types = *GlobalScope->SlotAt(SLOT___part_type);
  ASSERT_EQ(types.Kind(), KIND_ARRAY);
  ASSERT_EQ(types.array->rowCount, 1);
  EXPECT_EQ(types.array->rows[0].length, 16);
  EXPECT_DOUBLE_EQ(GlobalScope->SlotAt(SLOT___d3dPrimKind)->real, -1.0);

  AssignValueReal(*GlobalScope->SlotAt(SLOT_total_score), 10.0);
  ScriptValue points[1] = {MakeRealValue(5)};
  ScriptValue result = MakeUndefinedValue();
  ASSERT_TRUE(ExecuteScriptByIndex(GameScriptIndex("scr_add_score"), nullptr, nullptr, 1, points, &result));
  EXPECT_EQ(result.Kind(), KIND_REAL);
  EXPECT_DOUBLE_EQ(result.real, 15.0);
  FreeValue(result);
}

TEST_F(GameDataRoundTripTest, CompiledObjectEventsRunThroughTheirCodeIndex) {
  ASSERT_TRUE(LoadCompiledGameFile(fixtures::CompiledGame()));
  ASSERT_TRUE(Script_Prepare());
  AssignValueReal(*GlobalScope->SlotAt(SLOT_total_score), 10.0);
  CInstance* instance = new CInstance(0.0f, 0.0f, 100001, GameObjectIndex("obj_counter"), false);
  CCode create(GameCodeIndex("tsl_Object_obj_counter_Create_0"), 0);
  CCode step(GameCodeIndex("tsl_Object_obj_counter_Step_0"), 0);
  ScriptValue ignored = MakeUndefinedValue();
  EXPECT_TRUE(ExecuteCode(instance, instance, &create, &ignored, 0));
  EXPECT_TRUE(ExecuteCode(instance, instance, &step, &ignored, 0));
  EXPECT_TRUE(ExecuteCode(instance, instance, &step, &ignored, 0));
  // counter: 0, then 1, then 2; the score gains each step's counter.
  EXPECT_DOUBLE_EQ(instance->SlotAt(SLOT_counter)->real, 2.0);
  EXPECT_DOUBLE_EQ(GlobalScope->SlotAt(SLOT_total_score)->real, 13.0);
  delete instance;
}

}  // namespace

namespace {

TEST_F(GameDataRoundTripTest, FontsAndBackgroundsDrawFromThePagesTheTextureChunkMakes) {
  GameDescription game = fixtures::MinimalGame();
  // Two textures; the font and the background sit on the second.
  const std::vector<uint32_t> white(16 * 16, 0xFFFFFFFFu);
  datawriter::AddTextureChunks(game,
                               {{0, 0, datawriter::EncodeRawImage(16, 16, white)},
                                {0, 0, datawriter::EncodeRawImage(16, 16, white)}},
                               {{0, 0, 8, 8, 0, 0, 8, 8, 8, 8, 1}, {8, 8, 8, 8, 0, 0, 8, 8, 8, 8, 1}});
  datawriter::FontDescription font;
  font.name = "fnt_tiny";
  font.entry = 0;
  font.glyphs = {{'a', 1, 1, 4, 6, 5, 0, {}}};
  game.extraChunks.push_back(datawriter::FontChunk({font}, game.header->formatVersion));
  datawriter::BackgroundDescription background;
  background.name = "bg_tiny";
  background.entry = 1;
  game.extraChunks.push_back(datawriter::BackgroundChunk({background}));
  ASSERT_TRUE(Load(game));
  const int32_t secondPage = TexturePage_ForTextureNumber(1);
  ASSERT_GE(secondPage, 0);
  ASSERT_NE(nullptr, Font_FromIndex(Font_FindByName("fnt_tiny")));
  EXPECT_EQ(secondPage, Font_FromIndex(0)->Entry()->page) << "read before the texture chunk, bound after it";
  EXPECT_EQ(secondPage, Background_FromIndex(Background_FindByName("bg_tiny"))->GetEntry()->page);
  EXPECT_EQ(8, Background_GetWidth(0));
  EXPECT_EQ(5, Font_FromIndex(0)->GetGlyphShift('a'));
}

}  // namespace

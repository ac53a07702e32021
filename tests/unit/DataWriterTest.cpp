// The data-file writer on its own: the container, the chunk order, the
// string chunk and text references, each chunk's byte layout, the settings
// file and the description of the compiled game. The readers' side is in
// GameDataRoundTripTest.
#include "gamedata/tool/DataWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "game/CodeTable.h"
#include "game/GameVariables.h"
#include "gamedata/tool/CompiledGame.h"
#include "gamedata/tool/GameSettings.h"
#include "gamedata/tool/ObjectChunkWriter.h"
#include "tests/support/GameDataFixtures.h"

namespace {

using datawriter::GameDescription;
using fixtures::ChunkLocation;
using fixtures::ReadText;
using fixtures::ReadU32;

float ReadF32(const std::vector<uint8_t>& image, uint32_t offset) {
  const uint32_t word = ReadU32(image, offset);
  float value;
  std::memcpy(&value, &word, 4);
  return value;
}

ChunkLocation Chunk(const std::vector<uint8_t>& image, const char* tag) {
  const std::optional<ChunkLocation> chunk = fixtures::FindChunk(image, tag);
  if (!chunk) throw std::runtime_error(std::string("no chunk ") + tag);
  return *chunk;
}

// A game with every chunk the writer describes.
GameDescription FullGame() {
  GameDescription game = fixtures::CompiledGame();
  game.language = datawriter::LanguageTableDescription{};
  game.language->languages = {"English", "Deutsch"};
  game.language->entries = {{"greeting", "", {"Hello", "Hallo"}}};
  game.gameEndScripts = std::vector<int32_t>{0};
  return game;
}

TEST(DataWriterTest, ContainerLengthCoversEveryChunkExactly) {
  const std::vector<uint8_t> image = fixtures::WriteImage(FullGame());
  ASSERT_GE(image.size(), 8u);
  EXPECT_EQ(std::memcmp(image.data(), "FORM", 4), 0);
  EXPECT_EQ(ReadU32(image, 4), image.size() - 8);
  // The chunk walk ends exactly at the end of the image.
  uint64_t offset = 8;
  while (offset < image.size()) offset += 8 + uint64_t(ReadU32(image, uint32_t(offset + 4)));
  EXPECT_EQ(offset, image.size());
}

TEST(DataWriterTest, WritesChunksInTheFormatsOrderWithExtraChunksAtTheirPlace) {
  GameDescription game = FullGame();
  game.extraChunks.push_back({"ZZZZ", nullptr});  // a tag the format does not place
  game.extraChunks.push_back({"OBJT", [](datawriter::ImageWriter& writer) { writer.U32(0); }});
  game.extraChunks.push_back({"AGRP", nullptr});
  const std::vector<std::string> expected = {"GEN8", "OPTN", "LANG", "AGRP", "SCPT", "GLOB", "GMEN",
                                             "OBJT", "CODE", "VARI", "FUNC", "ZZZZ", "STRG"};
  EXPECT_EQ(fixtures::ChunkTags(fixtures::WriteImage(game)), expected);
}

TEST(DataWriterTest, AbsentSectionsWriteNoChunkAndAnEmptyChunkHasLengthZero) {
  GameDescription game;
  game.header.reset();
  game.options.reset();
  game.extraChunks.push_back({"AGRP", nullptr});
  const std::vector<uint8_t> image = fixtures::WriteImage(game);
  EXPECT_EQ(fixtures::ChunkTags(image), (std::vector<std::string>{"AGRP", "STRG"}));
  EXPECT_EQ(Chunk(image, "AGRP").payloadLength, 0u);
}

TEST(DataWriterTest, TextsLiveOnceInTheStringChunkAndReferencesPointAtTheirBytes) {
  GameDescription game = fixtures::MinimalGame();
  game.header->gameName = "Shared";
  game.header->configName = "Shared";  // the same text twice
  game.header->displayName.reset();    // absent: offset 0
  const std::vector<uint8_t> image = fixtures::WriteImage(game);
  const ChunkLocation header = Chunk(image, "GEN8");
  const uint32_t nameAt = ReadU32(image, header.payloadOffset + 40);
  EXPECT_EQ(ReadText(image, nameAt), "Shared");
  EXPECT_EQ(ReadU32(image, header.payloadOffset + 8), nameAt);
  EXPECT_EQ(ReadU32(image, header.payloadOffset + 100), 0u);

  // The string chunk: a count, then offsets of records {length, bytes, 0}.
  const ChunkLocation strings = Chunk(image, "STRG");
  const uint32_t count = ReadU32(image, strings.payloadOffset);
  std::vector<std::string> texts;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t record = ReadU32(image, strings.payloadOffset + 4 + 4 * i);
    const std::string text = ReadText(image, record + 4);
    EXPECT_EQ(ReadU32(image, record), text.size());
    texts.push_back(text);
  }
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Shared"), 1);
  // Every reference lands on a text that the string chunk holds.
  EXPECT_GE(nameAt, strings.payloadOffset);
  EXPECT_LT(nameAt, strings.payloadOffset + strings.payloadLength);
}

// The header's layout by format version: where the room order sits, and
// which of the later fields exist.
struct HeaderLayoutCase {
  uint8_t format;
  uint32_t roomOrderAt;
  bool hasWindow, hasDisplayName, hasFeatureFlags, hasGameSpeed;
};

void PrintTo(const HeaderLayoutCase& layout, std::ostream* out) { *out << "format " << int(layout.format); }

class HeaderLayoutTest : public ::testing::TestWithParam<HeaderLayoutCase> {};

TEST_P(HeaderLayoutTest, PlacesTheFieldsOfItsFormat) {
  const HeaderLayoutCase& layout = GetParam();
  GameDescription game = fixtures::MinimalGame();
  datawriter::HeaderDescription& header = *game.header;
  header.formatVersion = layout.format;
  header.roomOrder = {3, 1, 2};
  header.windowWidth = 800;
  header.featureFlags = 0x0000000500000004ull;
  header.gameSpeed = 30.0f;
  const std::vector<uint8_t> image = fixtures::WriteImage(game);
  const uint32_t base = Chunk(image, "GEN8").payloadOffset;

  EXPECT_EQ(image[base + 1], layout.format);
  EXPECT_EQ(ReadU32(image, base + 20), fixtures::kFixtureGameId);
  EXPECT_EQ(ReadU32(image, base + layout.roomOrderAt), 3u);
  EXPECT_EQ(ReadU32(image, base + layout.roomOrderAt + 4), 3u);
  EXPECT_EQ(ReadU32(image, base + layout.roomOrderAt + 12), 2u);
  EXPECT_EQ(ReadU32(image, base + 60), layout.hasWindow ? 800u : 0u);
  if (layout.roomOrderAt != 100) {
    EXPECT_EQ(ReadU32(image, base + 100) != 0, layout.hasDisplayName);
  }
  if (layout.hasFeatureFlags) {
    EXPECT_EQ(ReadU32(image, base + 116), 5u);
  }
  const uint32_t end = base + Chunk(image, "GEN8").payloadLength;
  if (layout.hasGameSpeed) {
    const uint32_t speedAt = base + layout.roomOrderAt + 4 + 4 * 3 + 40;
    EXPECT_EQ(ReadF32(image, speedAt), 30.0f);
    EXPECT_EQ(speedAt + 4, end);
  } else {
    EXPECT_GE(end, base + layout.roomOrderAt + 16);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, HeaderLayoutTest,
                         ::testing::Values(HeaderLayoutCase{9, 100, true, false, false, false},
                                           HeaderLayoutCase{10, 104, true, true, false, false},
                                           HeaderLayoutCase{11, 112, true, true, false, false},
                                           HeaderLayoutCase{12, 120, true, true, true, false},
                                           HeaderLayoutCase{13, 124, true, true, true, false},
                                           HeaderLayoutCase{14, 128, true, true, true, true},
                                           HeaderLayoutCase{17, 128, true, true, true, true}),
                         [](const auto& info) { return "Format" + std::to_string(info.param.format); });

TEST(DataWriterTest, CurrentOptionsLayoutCarriesFlagsFieldsAndConstants) {
  GameDescription game = fixtures::MinimalGame();
  datawriter::OptionsDescription& options = *game.options;
  options.flags = datawriter::OPTION_KEEP_FOCUS | (1ull << 40);
  options.windowColour = 0x123456;
  options.resolutionCode = 4;
  options.constants = {{"VersionMajor", "3"}, {"@@SleepMargin", std::nullopt}};
  const std::vector<uint8_t> image = fixtures::WriteImage(game);
  const uint32_t base = Chunk(image, "OPTN").payloadOffset;
  EXPECT_LT(int32_t(ReadU32(image, base)), 0);
  EXPECT_EQ(ReadU32(image, base + 4), 2u);
  EXPECT_EQ(ReadU32(image, base + 8), uint32_t(datawriter::OPTION_KEEP_FOCUS));
  EXPECT_EQ(ReadU32(image, base + 12), 1u << 8);
  EXPECT_EQ(ReadU32(image, base + 20), 0x123456u);
  EXPECT_EQ(ReadU32(image, base + 28), 4u);
  EXPECT_EQ(ReadU32(image, base + 60), 2u);
  EXPECT_EQ(ReadText(image, ReadU32(image, base + 64)), "VersionMajor");
  EXPECT_EQ(ReadText(image, ReadU32(image, base + 68)), "3");
  EXPECT_EQ(ReadText(image, ReadU32(image, base + 72)), "@@SleepMargin");
  EXPECT_EQ(ReadU32(image, base + 76), 0u);
}

TEST(DataWriterTest, OlderOptionsLayoutGivesEachFlagItsWord) {
  // {flag bit, word offset} of the older layout.
  const std::pair<int, uint32_t> kFlagWords[] = {
      {0, 0},   {1, 4},   {2, 8},   {3, 12},  {4, 16},  {5, 24},  {6, 28},  {7, 36},
      {8, 52},  {9, 60},  {10, 64}, {11, 68}, {12, 72}, {13, 76}, {14, 80}, {15, 88},
      {16, 92}, {17, 108}, {18, 116}, {20, 124}, {21, 128}, {22, 132}, {23, 136},
  };
  for (const auto& [bit, word] : kFlagWords) {
    GameDescription game = fixtures::MinimalGame();
    game.options->olderLayout = true;
    game.options->flags = 1ull << bit;
    game.options->scale = 77;
    game.options->constants = {{"A", "1"}};
    const std::vector<uint8_t> image = fixtures::WriteImage(game);
    const ChunkLocation chunk = Chunk(image, "OPTN");
    for (const auto& [otherBit, otherWord] : kFlagWords) {
      EXPECT_EQ(ReadU32(image, chunk.payloadOffset + otherWord), otherBit == bit ? 1u : 0u)
          << "bit " << bit << ", word at " << otherWord;
    }
    EXPECT_EQ(ReadU32(image, chunk.payloadOffset + 20), 77u);
    EXPECT_EQ(ReadU32(image, chunk.payloadOffset + 140), 1u);
    EXPECT_EQ(chunk.payloadLength, 144u + 8u);
  }
}

TEST(DataWriterTest, CodeEntriesFindTheirByteCodeInBothLayouts) {
  for (const uint8_t format : {uint8_t(17), uint8_t(14)}) {
    GameDescription game = fixtures::MinimalGame();
    game.header->formatVersion = format;
    game.code = std::vector<datawriter::CodeEntryDescription>{
        {"first", {1, 2, 3, 4}, 2, 0x2001, 0},
        {"empty", {}, 0, 0, 0},
        {"second", {9, 8, 7, 6, 5, 4, 3, 2}, 0, 0, 0},
    };
    const std::vector<uint8_t> image = fixtures::WriteImage(game);
    const ChunkLocation code = Chunk(image, "CODE");
    ASSERT_EQ(ReadU32(image, code.payloadOffset), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
      const datawriter::CodeEntryDescription& described = (*game.code)[i];
      const uint32_t entry = ReadU32(image, code.payloadOffset + 4 + 4 * i);
      EXPECT_EQ(ReadText(image, ReadU32(image, entry)), described.name);
      EXPECT_EQ(ReadU32(image, entry + 4), described.byteCode.size());
      const uint32_t bytesAt = format >= 15 ? entry + 12 + ReadU32(image, entry + 12) : entry + 8;
      ASSERT_LE(bytesAt + described.byteCode.size(), code.payloadOffset + code.payloadLength);
      EXPECT_EQ(std::vector<uint8_t>(image.begin() + bytesAt, image.begin() + bytesAt + described.byteCode.size()),
                described.byteCode)
          << "format " << int(format) << ", entry " << i;
      if (format >= 15) {
        EXPECT_EQ(ReadU32(image, entry + 8), described.localsCount | uint32_t(described.argumentWord) << 16);
      }
    }
  }
}

TEST(DataWriterTest, ScriptTableKeepsEmptySlotsAsOffsetZero) {
  GameDescription game = fixtures::MinimalGame();
  game.scripts = std::vector<std::optional<datawriter::ScriptDescription>>{
      datawriter::ScriptDescription{"scr_a", 4}, std::nullopt, datawriter::ScriptDescription{"scr_b", -1}};
  const std::vector<uint8_t> image = fixtures::WriteImage(game);
  const uint32_t base = Chunk(image, "SCPT").payloadOffset;
  ASSERT_EQ(ReadU32(image, base), 3u);
  EXPECT_EQ(ReadU32(image, base + 8), 0u);
  const uint32_t last = ReadU32(image, base + 12);
  EXPECT_EQ(ReadText(image, ReadU32(image, last)), "scr_b");
  EXPECT_EQ(int32_t(ReadU32(image, last + 4)), -1);
}

TEST(DataWriterTest, LanguageEntriesHoldOneTextPerLanguageAndZeroForMissingOnes) {
  GameDescription game = fixtures::MinimalGame();
  game.language = datawriter::LanguageTableDescription{};
  game.language->languages = {"en", "de", "fr"};
  game.language->entries = {{"k1", std::nullopt, {"one", std::nullopt}}, {"k2", "s2", {"a", "b", "c"}}};
  const std::vector<uint8_t> image = fixtures::WriteImage(game);
  const uint32_t base = Chunk(image, "LANG").payloadOffset;
  EXPECT_EQ(ReadU32(image, base + 4), 2u);
  EXPECT_EQ(ReadU32(image, base + 8), 3u);
  EXPECT_EQ(ReadText(image, ReadU32(image, base + 20)), "fr");
  // Entry i at word 3 + L + (L + 2) * i.
  const auto word = [&](uint32_t index) { return ReadU32(image, base + 4 * index); };
  EXPECT_EQ(ReadText(image, word(6)), "k1");
  EXPECT_EQ(word(7), 0u);
  EXPECT_EQ(ReadText(image, word(8)), "one");
  EXPECT_EQ(word(9), 0u);
  EXPECT_EQ(word(10), 0u);  // a third text the entry does not have
  EXPECT_EQ(ReadText(image, word(11)), "k2");
  EXPECT_EQ(ReadText(image, word(15)), "c");
  EXPECT_EQ(Chunk(image, "LANG").payloadLength, 4u * (3 + 3 + 5 * 2));
}

TEST(DataWriterTest, VariableAndFunctionChunksTakeTheLayoutOfTheFormat) {
  for (const uint8_t format : {uint8_t(17), uint8_t(14)}) {
    GameDescription game = fixtures::MinimalGame();
    game.header->formatVersion = format;
    game.variables = datawriter::VariableTableDescription{2, 3, 1, {{"hp", -5, 1}}};
    game.functions = datawriter::FunctionTableDescription{{"abs"}, {{"tsl_Script_a", {{0, "i"}}}}};
    const std::vector<uint8_t> image = fixtures::WriteImage(game);
    const ChunkLocation variables = Chunk(image, "VARI");
    const ChunkLocation functions = Chunk(image, "FUNC");
    if (format >= 15) {
      EXPECT_EQ(variables.payloadLength, 12u + 20u);
      EXPECT_EQ(ReadU32(image, variables.payloadOffset + 4), 3u);
      EXPECT_EQ(int32_t(ReadU32(image, variables.payloadOffset + 16)), -5);
      EXPECT_EQ(ReadU32(image, functions.payloadOffset), 1u);
      EXPECT_EQ(functions.payloadLength, 4u + 12u + 4u + 8u + 8u);
      EXPECT_EQ(ReadText(image, ReadU32(image, functions.payloadOffset + 24)), "tsl_Script_a");
    } else {
      EXPECT_EQ(variables.payloadLength, 12u);
      EXPECT_EQ(ReadText(image, ReadU32(image, variables.payloadOffset)), "hp");
      EXPECT_EQ(functions.payloadLength, 12u);
      EXPECT_EQ(ReadText(image, ReadU32(image, functions.payloadOffset)), "abs");
    }
  }
}

TEST(DataWriterTest, RefusesATagThatIsNotFourCharacters) {
  GameDescription game = fixtures::MinimalGame();
  game.extraChunks.push_back({"LONGER", nullptr});
  EXPECT_THROW(fixtures::WriteImage(game), std::invalid_argument);
  fixtures::TempFolder folder;
  std::string error;
  EXPECT_FALSE(datawriter::WriteGameDataFile(game, folder.File("x.win"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(datawriter::WriteGameDataFile(fixtures::MinimalGame(), folder.File("no/such/x.win"), &error));
}

TEST(DataWriterTest, CompiledGameDescriptionFollowsTheCodeTable) {
  GameDescription game;
  datawriter::DescribeCompiledGame(game);
  ASSERT_EQ(game.code->size(), size_t(kGameCodeCount));
  std::vector<int32_t> globalScripts;
  for (int32_t i = 0; i < kGameCodeCount; ++i) {
    EXPECT_EQ((*game.code)[i].name, kGameCodeTable[i].functionName);
    EXPECT_TRUE((*game.code)[i].byteCode.empty());
    if (kGameCodeTable[i].kind == CodeKind::GlobalScript) globalScripts.push_back(i);
  }
  EXPECT_EQ(*game.globalScripts, globalScripts);
  // Script i of the script chunk is script i of the table, with its code index.
  ASSERT_EQ(game.scripts->size(), size_t(GameScriptCount()));
  for (const auto& script : *game.scripts) {
    ASSERT_TRUE(script.has_value());
    EXPECT_EQ(GameScriptIndex(script->name), int32_t(&script - &(*game.scripts)[0]));
    EXPECT_EQ(kGameCodeTable[script->codeIndex].owner, script->name);
  }
  EXPECT_EQ(game.variables->globalCount, GAME_VARIABLE_COUNT);
  EXPECT_EQ(game.variables->instanceCount, GAME_VARIABLE_COUNT);
  EXPECT_EQ(game.variables->records.size(), size_t(2 * GAME_VARIABLE_COUNT));
}

TEST(DataWriterTest, CodeTableNumbersObjectsByTheObjectList) {
  // Numbers the game's sources state hold whether or not the object has code.
  static_assert(GameObjectIndex("ob_system") == 47);
  static_assert(GameObjectIndex("obj_counter") == 372);
  static_assert(GameObjectIndex("obj_absent") == -1);
  // Scripts stand first in the code table, in the order of their numbers.
  static_assert(GameCodeIndex("tsl_Script___background_get_colour") < GameCodeIndex("tsl_Script___global_object_depths"));
  static_assert(GameCodeIndex("tsl_Script_scr_add_score") < GameCodeIndex("tsl_Object_obj_counter_Create_0"));
  static_assert(GameScriptIndex("scr_add_score") == GameScriptIndex("scr_greet") + 1);
  EXPECT_EQ(GameObjectCount(), 376);
}

TEST(DataWriterTest, CompiledObjectsFollowTheObjectList) {
  const auto objects = datawriter::DescribeCompiledObjects();
  ASSERT_EQ(int32_t(objects.size()), GameObjectCount());
  // Facts of the list: a persistent controller with its default depth, a
  // child of the enemy base object.
  const datawriter::ObjectDescription& system = *objects[47];
  EXPECT_EQ(system.name, "ob_system");
  EXPECT_TRUE(system.persistent);
  EXPECT_EQ(system.depth, -10000000);
  const datawriter::ObjectDescription& enemy = *objects[size_t(GameObjectIndex("ob_enemy0"))];
  EXPECT_EQ(enemy.parentIndex, GameObjectIndex("ob_enemy_papa"));
  EXPECT_EQ(enemy.depth, -70);
  // An object whose code is not written yet has no events; one with code has
  // its events in the list's order, each bound to its code entry.
  EXPECT_TRUE(objects[size_t(GameObjectIndex("ob_enemy4_olld"))]->events.empty());
  EXPECT_EQ(enemy.events.front().codeIndex, GameCodeIndex("tsl_Object_ob_enemy0_Create_0"));
  EXPECT_EQ(system.events.front().codeIndex, GameCodeIndex("tsl_Object_ob_system_Create_0"));
  const datawriter::ObjectDescription& hopper = *objects[size_t(GameObjectIndex("obj_room_hopper"))];
  const char* const expected[] = {"Create_0", "Step_0", "Other_3", "Other_4", "Other_5"};
  ASSERT_EQ(hopper.events.size(), std::size(expected));
  for (size_t i = 0; i < hopper.events.size(); ++i) {
    const std::string function = std::string("tsl_Object_obj_room_hopper_") + expected[i];
    EXPECT_EQ(hopper.events[i].codeIndex, GameCodeIndex(function)) << function;
  }
  EXPECT_EQ(hopper.events[2].type, 7);
  EXPECT_EQ(hopper.events[2].subtype, 3);
}

struct SettingsCase {
  const char* text;
  bool good;
  const char* error;  // the start of the error text of a bad case
};

TEST(DataWriterTest, SettingsFileFillsTheHeaderOptionsAndConstants) {
  GameDescription game;
  std::string error;
  ASSERT_TRUE(datawriter::ApplyGameSettings(
      "; comment\n[Header]\nName = Game One\nGameId=0x10\nWidth=320\nSpeed=30\n"
      "[Options]\nShowCursor=0\nKeepFocus=1\n[Constants]\nVersionMajor=2\n@@SleepMargin=4\n",
      game, &error))
      << error;
  EXPECT_EQ(game.header->gameName, "Game One");
  EXPECT_EQ(game.header->gameId, 16u);
  EXPECT_EQ(game.header->windowWidth, 320u);
  EXPECT_EQ(game.header->gameSpeed, 30.0f);
  EXPECT_EQ(game.options->flags & datawriter::OPTION_SHOW_CURSOR, 0u);
  EXPECT_NE(game.options->flags & datawriter::OPTION_KEEP_FOCUS, 0u);
  ASSERT_EQ(game.options->constants.size(), 2u);
  EXPECT_EQ(game.options->constants[1].name, "@@SleepMargin");
  EXPECT_EQ(game.options->constants[1].value, "4");

  const SettingsCase kBad[] = {
      {"Name=x\n", false, "line 1: a key outside"},
      {"[Header]\nWidth=wide\n", false, "line 2: not a 32-bit number"},
      {"[Header]\nWidth=4294967296\n", false, "line 2: not a 32-bit number"},
      {"[Header]\nSpeed=0\n", false, "line 2: Speed is 1 to 1000"},
      {"[Header]\nColour=1\n", false, "line 2: unknown header key"},
      {"[Options]\nShowCursor=yes\n", false, "line 2: ShowCursor is 0 or 1"},
      {"[Header\n", false, "line 1: a section name"},
      {"[Header]\njust text\n", false, "line 2: expected key=value"},
  };
  for (const SettingsCase& bad : kBad) {
    GameDescription other;
    EXPECT_FALSE(datawriter::ApplyGameSettings(bad.text, other, &error)) << bad.text;
    EXPECT_EQ(error.rfind(bad.error, 0), 0u) << error;
  }
  EXPECT_FALSE(datawriter::ReadGameSettingsFile("/no/such/game.ini", game, &error));
}

}  // namespace

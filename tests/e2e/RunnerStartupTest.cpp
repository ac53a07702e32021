// The runner's start-up on data files made by the writer: the stage log in
// order, the global scripts of the compiled game, and the refusal of files
// that do not hold together (exit code 1, never a crash or a hang).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "gamedata/tool/ObjectChunkWriter.h"
#include "gamedata/tool/RoomChunkWriter.h"
#include "tests/e2e/RunnerProcess.h"
#include "tests/support/GameDataFixtures.h"

namespace {

using datawriter::GameDescription;
using fixtures::TempFolder;

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;

// The log line of the full pass for a chunk.
std::string ProcessChunkLine(const std::string& tag, uint32_t length) {
  return "Process Chunk: " + tag + "   " + std::to_string(length);
}

class RunnerStartupTest : public ::testing::Test {
 protected:
  // Writes the image as data.win in the folder and runs the runner on it.
  RunnerRun RunOnImage(const std::vector<uint8_t>& image, std::vector<std::string> extra = {}) {
    dataFile_ = folder_.File("data.win");
    fixtures::WriteFile(dataFile_, image);
    std::vector<std::string> arguments = {"-game", dataFile_, "-headless", "-debugoutput",
                                          folder_.File("debug.log")};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunRunner(folder_, arguments);
  }
  RunnerRun RunOnGame(const GameDescription& game) { return RunOnImage(fixtures::WriteImage(game)); }

  // A run that must be refused: exit code 1 and "Failed to load the game",
  // with no global script run.
  void ExpectRefused(const RunnerRun& run) {
    EXPECT_EQ(run.exitCode, kExitFailure) << run.All();
    EXPECT_NE(run.All().find("Failed to load the game"), std::string::npos) << run.All();
    EXPECT_EQ(run.out.find("Script_Prepare()"), std::string::npos) << run.All();
  }

  TempFolder folder_;
  std::string dataFile_;
};

TEST_F(RunnerStartupTest, LogsTheStagesAndRunsTheGlobalScriptsInOrder) {
  const std::vector<uint8_t> image = fixtures::WriteImage(fixtures::CompiledGame());
  const RunnerRun run = RunOnImage(image);
  ASSERT_EQ(run.exitCode, kExitSuccess) << run.All();

  std::vector<std::string> expected = {
      "Create Error Form",
      "RunnerLoadGame: " + dataFile_,
      "Get Resolution",
      "Create Window",
      "Init Graphics",
      "IO Init",
      "Process Messages",
      "Splash!",
      "Start Frame",
      "Part Create Textures",
      "VM Init",
      "Do The Work",
  };
  // Every chunk of the file, in file order, with its payload length.
  for (const std::string& tag : fixtures::ChunkTags(image)) {
    const fixtures::ChunkLocation chunk = *fixtures::FindChunk(image, tag.c_str());
    expected.push_back(ProcessChunkLine(tag, chunk.payloadLength));
  }
  const std::vector<std::string> prepare = {
      "Extension_Prepare()",
      "Code_Constant_Prepare()",
      "Script_Prepare()",
      "TimeLine_Prepare()",
      "Object_Prepare()",
      "Room_Prepare()",
      "Sound_Prepare()",
      "InitGraphics()",
      "Finished PrepareGame()",
  };
  expected.insert(expected.end(), prepare.begin(), prepare.end());

  std::string missing;
  EXPECT_TRUE(LinesInOrder(run.OutLines(), expected, &missing)) << "missing or out of order: \"" << missing
                                                                << "\"\n" << run.All();
  // The game's global scripts ran inside Script_Prepare without an error.
  EXPECT_EQ(run.All().find("FATAL ERROR"), std::string::npos) << run.All();
  EXPECT_NE(run.out.find("Kivo Games Runner v1.0(999)[r32908]"), std::string::npos) << run.All();
}

// The game's own data file places its rooms and plays until the player quits,
// so it is run by the driver that walks the room order and then ends the
// game (a runner built alike, tests/e2e/GameDataTourDriver.cpp).
TEST_F(RunnerStartupTest, RunsTheDataFileTheBuildWroteBesideIt) {
  const std::string dataFile = (std::filesystem::path(RUNNER_PATH).parent_path() / "data.win").string();
  const RunnerRun run =
      RunProgram(TOUR_DRIVER_PATH, folder_, {"-game", dataFile, "-headless", "-debugoutput", folder_.File("debug.log")});
  EXPECT_EQ(run.exitCode, kExitSuccess) << run.All();
  std::string missing;
  EXPECT_TRUE(LinesInOrder(run.OutLines(),
                           {"Script_Prepare()", "TimeLine_Prepare()", "Finished PrepareGame()"},
                           &missing))
      << "missing: \"" << missing << "\"\n" << run.All();
}

TEST_F(RunnerStartupTest, SkipsAnEmptyChunk) {
  GameDescription game = fixtures::CompiledGame();
  game.extraChunks.push_back({"AGRP", nullptr});
  const RunnerRun run = RunOnGame(game);
  EXPECT_EQ(run.exitCode, kExitSuccess) << run.All();
  EXPECT_NE(run.out.find("Finished PrepareGame()"), std::string::npos) << run.All();
  EXPECT_EQ(run.All().find("unknown Chunk"), std::string::npos) << run.All();
}

TEST_F(RunnerStartupTest, RefusesAFormLengthOneByteShortWithoutLoadingChunks) {
  std::vector<uint8_t> image = fixtures::WriteImage(fixtures::CompiledGame());
  fixtures::WriteU32(image, 4, uint32_t(image.size() - 8 - 1));
  const RunnerRun run = RunOnImage(image);
  ExpectRefused(run);
  EXPECT_EQ(run.out.find("Process Chunk:"), std::string::npos) << run.All();
}

TEST_F(RunnerStartupTest, RefusesAnUnknownChunkAfterWalkingTheFile) {
  GameDescription game = fixtures::CompiledGame();
  game.extraChunks.push_back({"ZZZZ", [](datawriter::ImageWriter& writer) { writer.U32(7); }});
  const RunnerRun run = RunOnGame(game);
  ExpectRefused(run);
  // The tag as text and as the little-endian word its four bytes form.
  EXPECT_NE(run.All().find("unknown Chunk ZZZZ:1515870810"), std::string::npos) << run.All();
  // The walk went on to the string chunk after the unknown one.
  EXPECT_NE(run.out.find("Process Chunk: STRG"), std::string::npos) << run.All();
}

TEST_F(RunnerStartupTest, EndsWithCodeOneWithoutADataFile) {
  const std::string absent = folder_.File("absent.win");
  const RunnerRun run = RunRunner(folder_, {"-game", absent, "-headless"});
  EXPECT_EQ(run.exitCode, kExitFailure) << run.All();
  EXPECT_NE(run.All().find("Unable to find game!!: " + absent), std::string::npos) << run.All();
}

TEST_F(RunnerStartupTest, RemovesUnfinishedSaveFilesOfEarlierRunsAndNothingElse) {
  const GameDescription game = fixtures::CompiledGame();
  const std::string saveArea = folder_.File("userdata/" + *game.header->gameName);
  std::filesystem::create_directories(saveArea + "/slots");
  // Left by a run that crashed between writing and renaming: old enough.
  const std::vector<std::string> stale = {saveArea + "/.atomic-write-0a1b2c.tmp",
                                          saveArea + "/slots/.atomic-write-ffffff.tmp"};
  const std::vector<std::string> kept = {saveArea + "/save.dat", saveArea + "/.atomic-write-notmine.tmp",
                                         saveArea + "/atomic-write-0a1b2c.tmp"};
  const auto earlier = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const std::string& path : stale) {
    fixtures::WriteTextFile(path, "half a save");
    std::filesystem::last_write_time(path, earlier);
  }
  for (const std::string& path : kept) {
    fixtures::WriteTextFile(path, "the game's own");
    std::filesystem::last_write_time(path, earlier);
  }
  const RunnerRun run = RunOnGame(game);
  ASSERT_EQ(run.exitCode, kExitSuccess) << run.All();
  for (const std::string& path : stale) EXPECT_FALSE(std::filesystem::exists(path)) << path;
  for (const std::string& path : kept) EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

// Damaged files of several kinds: each is refused with exit code 1, and
// where a chunk reader finds the damage it says which chunk and what.
struct DamagedFile {
  const char* name;
  std::vector<uint8_t> (*make)();
  const char* report = nullptr;
};

void PrintTo(const DamagedFile& file, std::ostream* out) { *out << file.name; }

std::vector<uint8_t> TruncatedInsideAChunk() {
  std::vector<uint8_t> image = fixtures::WriteImage(fixtures::CompiledGame());
  const fixtures::ChunkLocation code = *fixtures::FindChunk(image, "CODE");
  image.resize(code.payloadOffset + code.payloadLength / 2);
  fixtures::WriteU32(image, 4, uint32_t(image.size() - 8));  // the container itself is whole
  return image;
}

std::vector<uint8_t> ChunkLengthPastTheEnd() {
  std::vector<uint8_t> image = fixtures::WriteImage(fixtures::CompiledGame());
  const fixtures::ChunkLocation options = *fixtures::FindChunk(image, "OPTN");
  fixtures::WriteU32(image, options.tagOffset + 4, 0xFFFFFFF0u);
  return image;
}

std::vector<uint8_t> ScriptRecordOutsideTheFile() {
  std::vector<uint8_t> image = fixtures::WriteImage(fixtures::CompiledGame());
  const fixtures::ChunkLocation scripts = *fixtures::FindChunk(image, "SCPT");
  fixtures::WriteU32(image, scripts.payloadOffset + 4, uint32_t(image.size() + 64));
  return image;
}

std::vector<uint8_t> ScriptCountPastThePayload() {
  std::vector<uint8_t> image = fixtures::WriteImage(fixtures::CompiledGame());
  const fixtures::ChunkLocation scripts = *fixtures::FindChunk(image, "SCPT");
  fixtures::WriteU32(image, scripts.payloadOffset, 0x40000000u);
  return image;
}

std::vector<uint8_t> HeaderTextOutsideTheFile() {
  std::vector<uint8_t> image = fixtures::WriteImage(fixtures::CompiledGame());
  const fixtures::ChunkLocation header = *fixtures::FindChunk(image, "GEN8");
  fixtures::WriteU32(image, header.payloadOffset + 40, 0xFFFFFF00u);  // the game name
  return image;
}

std::vector<uint8_t> GarbageAfterTheMagic() {
  std::vector<uint8_t> image = {'F', 'O', 'R', 'M'};
  uint32_t state = 12345;
  for (int i = 0; i < 4096; ++i) {
    state = state * 1103515245u + 12345u;
    image.push_back(uint8_t(state >> 16));
  }
  return image;
}

std::vector<uint8_t> OnlyTheMagic() { return {'F', 'O', 'R', 'M'}; }

std::vector<uint8_t> GlobalScriptIndexOutOfRange() {
  std::vector<uint8_t> image = fixtures::WriteImage(fixtures::CompiledGame());
  const fixtures::ChunkLocation globals = *fixtures::FindChunk(image, "GLOB");
  fixtures::WriteU32(image, globals.payloadOffset + 4, 0xFFFFFFFFu);
  return image;
}

// A game with one room, whose record's gravity word is replaced.
std::vector<uint8_t> RoomWithGravityWord(uint32_t bits) {
  GameDescription game = fixtures::CompiledGame();
  datawriter::AddObjectChunk(game, datawriter::DescribeCompiledObjects());
  datawriter::RoomDescription room;
  room.name = "rm_gravity";
  datawriter::AddRoomChunk(game, {room});
  std::vector<uint8_t> image = fixtures::WriteImage(game);
  const fixtures::ChunkLocation rooms = *fixtures::FindChunk(image, "ROOM");
  const uint32_t record = fixtures::ReadU32(image, rooms.payloadOffset + 4);
  constexpr uint32_t kGravityX = 76;
  fixtures::WriteU32(image, record + kGravityX, bits);
  return image;
}
std::vector<uint8_t> RoomGravityNaN() { return RoomWithGravityWord(0x7FC00000u); }
std::vector<uint8_t> RoomGravityTwoToTheForty() { return RoomWithGravityWord(0x53800000u); }

std::vector<uint8_t> CodeEntryPastTheEnd() {
  std::vector<uint8_t> image = fixtures::WriteImage(fixtures::CompiledGame());
  const fixtures::ChunkLocation code = *fixtures::FindChunk(image, "CODE");
  fixtures::WriteU32(image, code.payloadOffset + 4, uint32_t(image.size() + 64));
  return image;
}

std::vector<uint8_t> NegativeVariableCount() {
  std::vector<uint8_t> image = fixtures::WriteImage(fixtures::CompiledGame());
  const fixtures::ChunkLocation variables = *fixtures::FindChunk(image, "VARI");
  fixtures::WriteU32(image, variables.payloadOffset, 0xFFFFFFFEu);
  return image;
}

std::vector<uint8_t> UnknownHeaderFormat() {
  std::vector<uint8_t> image = fixtures::WriteImage(fixtures::CompiledGame());
  const fixtures::ChunkLocation header = *fixtures::FindChunk(image, "GEN8");
  image[header.payloadOffset + 1] = 18;  // the format byte: one past the newest known
  return image;
}

const DamagedFile kDamagedFiles[] = {
    {"TruncatedInsideAChunk", TruncatedInsideAChunk},
    {"ChunkLengthPastTheEnd", ChunkLengthPastTheEnd},
    {"ScriptRecordOutsideTheFile", ScriptRecordOutsideTheFile},
    {"ScriptCountPastThePayload", ScriptCountPastThePayload},
    {"HeaderTextOutsideTheFile", HeaderTextOutsideTheFile},
    {"GarbageAfterTheMagic", GarbageAfterTheMagic},
    {"OnlyTheMagic", OnlyTheMagic},
    {"GlobalScriptIndexOutOfRange", GlobalScriptIndexOutOfRange, "Damaged game data in chunk GLOB: "},
    {"RoomGravityNaN", RoomGravityNaN, "Damaged game data in chunk ROOM: "},
    {"RoomGravityTwoToTheForty", RoomGravityTwoToTheForty, "Damaged game data in chunk ROOM: "},
    {"CodeEntryPastTheEnd", CodeEntryPastTheEnd, "Damaged game data in chunk CODE: "},
    {"NegativeVariableCount", NegativeVariableCount, "Damaged game data in chunk VARI: "},
    {"UnknownHeaderFormat", UnknownHeaderFormat, "Damaged game data in chunk GEN8: "},
};

class DamagedFileTest : public RunnerStartupTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedFileTest, IsRefusedWithExitCodeOne) {
  const RunnerRun run = RunOnImage(GetParam().make());
  EXPECT_EQ(run.exitCode, kExitFailure) << run.All();
  EXPECT_EQ(run.out.find("Script_Prepare()"), std::string::npos) << run.All();
  if (GetParam().report != nullptr) {
    EXPECT_NE(run.All().find(GetParam().report), std::string::npos) << run.All();
  }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(kDamagedFiles),
                         [](const ::testing::TestParamInfo<DamagedFile>& info) { return info.param.name; });

TEST_F(RunnerStartupTest, ReadsOptionsIniBesideADataFileNamedWithBackslashes) {
  std::filesystem::create_directory(folder_.Path() / "sub");
  fixtures::WriteFile(folder_.File("sub/data.win"), fixtures::WriteImage(fixtures::CompiledGame()));
  fixtures::WriteTextFile(folder_.File("sub/options.ini"), "[Windows]\nSleepMargin=3\n");
  const RunnerRun run = RunRunner(folder_, {"-game", "sub\\data.win", "-headless", "-debugoutput",
                                            folder_.File("debug.log")});
  EXPECT_EQ(run.exitCode, kExitSuccess) << run.All();
  // The data file is found through the backslash, and so is the options
  // file beside it.
  bool optionsLoaded = false;
  for (const std::string& line : run.OutLines()) {
    optionsLoaded |= line.rfind("INIFile ", 0) == 0 && line.find("options.ini Exists, loading....") != std::string::npos;
  }
  EXPECT_TRUE(optionsLoaded) << run.All();
  EXPECT_NE(run.out.find("Finished PrepareGame()"), std::string::npos) << run.All();
}

TEST_F(RunnerStartupTest, ReportsALinkNameThatNothingCarries) {
  // Without the script resource "scr_greet" the game's link to it finds
  // nothing.
  GameDescription game = fixtures::CompiledGame();
  std::erase_if(*game.scripts, [](const auto& script) { return script->name == "scr_greet"; });
  const RunnerRun run = RunOnGame(game);
  // The full pass reports the name and leaves the link at -1; the game
  // still starts, since nothing calls it while it prepares.
  std::string missing;
  EXPECT_TRUE(LinesInOrder(run.OutLines(),
                           {"initialise everything!", "Unable to find function scr_greet", "PrepareGame()",
                            "Finished PrepareGame()"},
                           &missing))
      << "missing: \"" << missing << "\"\n" << run.All();
  EXPECT_TRUE(run.exitCode == kExitSuccess || run.exitCode == kExitFailure) << run.All();
}

}  // namespace

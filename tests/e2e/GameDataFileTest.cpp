// The game's own data file, as the build writes it from gamedata/: loaded by
// a runner (the tour driver), it holds the objects at the numbers and with
// the parents the game's code addresses and every room in the room order; the writer makes it byte for byte
// the same twice; and a game whose data lacks what its code uses is refused
// by the build with one line per missing thing. The code entries of the
// file keep the code-table order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/CodeTable.h"
#include "gamedata/tool/RoomSource.h"
#include "tests/e2e/RunnerProcess.h"
#include "tests/support/GameDataFixtures.h"

namespace {

namespace fs = std::filesystem;
using fixtures::TempFolder;

const std::string kDataFolder = std::string(GAME_SOURCE_DIR) + "/gamedata";
const std::string kCodeFolder = std::string(GAME_SOURCE_DIR) + "/game";

std::string BuiltDataFile() { return (fs::path(RUNNER_PATH).parent_path() / "data.win").string(); }

// What the tour driver printed, by kind: "object", "order", "entered".
struct Tour {
  RunnerRun run;
  std::map<int, std::pair<std::string, int>> objects;  // number -> name, parent
  std::vector<std::pair<int, std::string>> order;
  std::vector<std::tuple<int, std::string, int>> entered;
};

Tour RunTour(const TempFolder& folder) {
  Tour tour;
  tour.run = RunProgram(TOUR_DRIVER_PATH, folder, {"-game", BuiltDataFile(), "-headless"});
  for (const std::string& line : tour.run.OutLines()) {
    std::istringstream in(line);
    std::string kind, name, word;
    int number = 0, value = 0;
    in >> kind >> number >> name;
    if (kind == "object" && (in >> word >> value)) tour.objects[number] = {name, value};
    if (kind == "order") tour.order.push_back({number, name});
    if (kind == "entered" && (in >> word >> value)) tour.entered.push_back({number, name, value});
  }
  return tour;
}

// One run of the driver serves the tests that read what it loaded.
class GameDataFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder();
    tour_ = new Tour(RunTour(*folder_));
  }
  static void TearDownTestSuite() {
    delete tour_;
    delete folder_;
  }
  static TempFolder* folder_;
  static Tour* tour_;
};
TempFolder* GameDataFileTest::folder_ = nullptr;
Tour* GameDataFileTest::tour_ = nullptr;

TEST_F(GameDataFileTest, TheGameStartsOnItAndEndsAfterTheLastRoom) {
  EXPECT_EQ(tour_->run.exitCode, 0) << tour_->run.All();
  EXPECT_EQ(tour_->run.All().find("Unexisting room"), std::string::npos) << tour_->run.All();
}

TEST_F(GameDataFileTest, ObjectsHaveTheNumbersAndParentsTheCodeAddresses) {
  // Numbers the game's code addresses, and the collision families (object
  // parents) its collision events name.
  struct Expected {
    const char* name;
    int number;
    const char* parent;  // "" for none
  };
  const Expected kExpected[] = {
      {"ob_system", 47, ""},
      {"ob_player", 82, ""},
      {"ob_player_bullet", 83, ""},
      {"ob_player_rocket_AP", 86, ""},
      {"ob_player_weapon_aoe_radius", 92, ""},
      {"ob_mod_shield", 93, ""},
      {"ob_player_dash_trail", 97, "ob_player_damage_dealer"},
      {"ob_player_sword", 98, "ob_player_damage_dealer"},
      {"ob_player_beam", 99, "ob_player_damage_dealer"},
      {"ob_player_megablasthitbox", 100, "ob_player_damage_dealer"},
      {"ob_player_damage_dealer", 101, ""},
      {"ob_player_armor", 106, ""},
      {"ob_submarine", 113, "ob_boss_parent"},
      {"ob_submarine_body", 114, "ob_submarine"},
      {"ob_boss_first", 192, "ob_boss_parent"},
      {"ob_boss_parent", 207, "ob_sys_maincollision"},
      {"ob_enemy_papa", 208, "ob_sys_maincollision"},
      {"ob_enemy0", 209, "ob_enemy_papa"},
      {"ob_enemy0_bullet", 210, "ob_bullet_papa"},
      {"ob_enemy1_rocket", 215, "ob_enemy_rocket_papa"},
      {"ob_friendly", 223, "friendly_papa"},
      {"ob_bullet_papa", 246, ""},
      {"ob_enemy_countermeasure", 257, ""},
      {"ob_arrow_offscreen", 298, ""},
      {"ob_ground", 305, "ob_sys_maincollision"},
      {"ob_twin_1", 132, "ob_boss_parent"},
      {"ob_hitbox_armada_cannon", 151, "ob_hitbox_armada_papa"},
      {"ob_hitbox_armada_papa", 146, "ob_armada"},
      {"ob_armada", 143, "ob_boss_parent"},
      {"ob_ow_gui", 310, ""},
      {"ob_vn_dialogue", 79, "ob_dialoguesystem"},
  };
  std::map<std::string, int> numberOf;
  for (const auto& [number, entry] : tour_->objects) numberOf[entry.first] = number;
  for (const Expected& expected : kExpected) {
    SCOPED_TRACE(expected.name);
    ASSERT_TRUE(tour_->objects.count(expected.number));
    EXPECT_EQ(tour_->objects.at(expected.number).first, expected.name);
    const int parent = *expected.parent ? numberOf.at(expected.parent) : -1;
    EXPECT_EQ(tour_->objects.at(expected.number).second, parent);
  }
  // And every object of the list, as the compiled game knows it.
  ASSERT_EQ(tour_->objects.size(), std::size(kGameObjects));
  for (const GameObjectEntry& object : kGameObjects) {
    EXPECT_EQ(tour_->objects[object.number], std::make_pair(std::string(object.name), int(object.parent)));
  }
}

// Code entry N of the file is entry N of the compiled script table: the
// runtime binds them by position.
TEST(GameDataBuildTest, CodeEntriesKeepTheCodeTableOrder) {
  const std::string text = fixtures::ReadTextFile(BuiltDataFile());
  const std::vector<uint8_t> image(text.begin(), text.end());
  const std::optional<fixtures::ChunkLocation> code = fixtures::FindChunk(image, "CODE");
  ASSERT_TRUE(code.has_value());
  const uint32_t count = fixtures::ReadU32(image, code->payloadOffset);
  ASSERT_EQ(int32_t(count), kGameCodeCount);
  for (uint32_t index = 0; index < count; ++index) {
    const uint32_t entry = fixtures::ReadU32(image, code->payloadOffset + 4 + 4 * index);
    const uint32_t name = fixtures::ReadU32(image, entry);
    ASSERT_LT(name, image.size());
    EXPECT_STREQ(reinterpret_cast<const char*>(image.data() + name), kGameCodeTable[index].functionName)
        << "code entry " << index;
  }
}

TEST_F(GameDataFileTest, TheRoomOrderStartsAtTheStartupRoomAndVisitsEveryRoom) {
  std::vector<std::string> problems;
  const std::vector<datawriter::RoomSource> sources = datawriter::ReadRoomFolder(kDataFolder + "/rooms", problems);
  ASSERT_TRUE(problems.empty()) << problems.front();
  ASSERT_EQ(tour_->order.size(), sources.size());
  ASSERT_EQ(tour_->entered.size(), sources.size()) << tour_->run.All();
  for (size_t i = 0; i < sources.size(); ++i) {
    SCOPED_TRACE(sources[i].file);
    EXPECT_EQ(tour_->order[i], std::make_pair(int(sources[i].number), sources[i].room.name));
    const auto& [number, name, placed] = tour_->entered[i];
    EXPECT_EQ(number, sources[i].number);
    // Persistent instances (the system controller) stay out of later rooms'
    // counts: each room makes exactly its own records.
    EXPECT_EQ(placed, int(sources[i].room.instances.size()));
  }
  // The rooms the game's code goes to by number: the start-up, overworld,
  // hangar, title, conversation, arcade and credits rooms and every room of
  // the mission table.
  const std::map<int, std::string> kNamed = {{0, "rm_startup"},  {1, "rm_overworld"},   {2, "rm_loadoutmenu"},
                                             {9, "rm_title"},    {10, "rm_conversation"}, {18, "ro_infinite"},
                                             {19, "rm_credits"}, {62, "ro_twinjets"}};
  std::map<int, std::string> present(tour_->order.begin(), tour_->order.end());
  for (const auto& [number, name] : kNamed) EXPECT_EQ(present[number], name);
  for (int mission : {20, 21, 22, 23, 24, 27, 28, 29, 30, 31, 32, 33, 34, 36, 37, 38, 39, 40, 41, 42, 43,
                      44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65}) {
    EXPECT_TRUE(present.count(mission)) << "mission room " << mission;
  }
}

// The writer run by hand, as the build runs it.
RunnerRun RunWriter(const TempFolder& folder, const std::string& data, const std::string& code,
                    const std::string& output) {
  return RunProgram(DATAWRITER_PATH, folder, {data, code, output});
}

TEST(GameDataBuildTest, TheDataFileIsTheSameByteForByteEachTime) {
  TempFolder folder;
  const std::string first = folder.File("first.win"), second = folder.File("second.win");
  ASSERT_EQ(RunWriter(folder, kDataFolder, kCodeFolder, first).exitCode, 0);
  ASSERT_EQ(RunWriter(folder, kDataFolder, kCodeFolder, second).exitCode, 0);
  const std::string bytes = fixtures::ReadTextFile(first);
  EXPECT_FALSE(bytes.empty());
  EXPECT_TRUE(bytes == fixtures::ReadTextFile(second));
  EXPECT_TRUE(bytes == fixtures::ReadTextFile(BuiltDataFile())) << "data.win is stale or differs";
}

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A small game beside the real one: the real game.ini, a start-up room and
// code that uses a room, a sheet and an object the data lacks.
TEST(GameDataBuildTest, RefusesDataThatLacksWhatTheCodeUsesNamingEachThing) {
  TempFolder folder;
  const fs::path data = folder.Path() / "gamedata";
  const fs::path code = folder.Path() / "game";
  fs::create_directories(data);
  fs::copy_file(kDataFolder + "/game.ini", data / "game.ini");
  WriteText(data / "rooms/start.room", "room 0 rm_start\nlayer Instances 0\ninstance ob_system 0 0\n");
  WriteText(code / "objects/ob_system/Step_0.cpp", "GAME_EVENT(ob_system, Step, 0) {\n  room_goto(0);\n}\n");
  const std::string output = folder.File("fixture.win");
  {
    const RunnerRun run = RunWriter(folder, data.string(), code.string(), output);
    EXPECT_EQ(run.exitCode, 0) << run.All();
  }

  WriteText(data / "rooms/next.room", "room 1 rm_next\nlayer Instances 0\ninstance ob_nowhere 10 20\n");
  WriteText(code / "objects/ob_system/Step_0.cpp",
            "GAME_EVENT(ob_system, Step, 0) {\n  room_goto(7);\n  load(\"Dialogue/absent.csv\");\n}\n");
  WriteText(data / "Dialogue/short.csv", "Gin,Idle,1,Left\nheading\nGin,Idle,1,Left,Hello\n");
  fs::remove(output);
  const RunnerRun run = RunWriter(folder, data.string(), code.string(), output);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_FALSE(fs::exists(output)) << "nothing is written for a game that does not hold together";
  for (const char* expected : {
           "datawriter: gamedata/rooms/next.room:3: unknown object ob_nowhere (placed in room rm_next)",
           "datawriter: game/objects/ob_system/Step_0.cpp:2: missing room 7 (used by room_goto(7))",
           "datawriter: game/objects/ob_system/Step_0.cpp:3: missing dialogue sheet gamedata/Dialogue/absent.csv "
           "(used by \"Dialogue/absent.csv\")",
           "datawriter: gamedata/Dialogue/short.csv: the cast row has fewer than 10 cells (speaker, mood, pitch, "
           "side and six language columns)",
       }) {
    EXPECT_NE(run.err.find(expected), std::string::npos) << "missing: " << expected << "\n" << run.err;
  }
}

}  // namespace

// The build's check of the game data against what its code and records use:
// parent chains, sprite numbers against a catalogue, the start-up room, the
// rooms, sheets and sprites that code files name, and the dialogue sheets'
// shape. Each problem is one line naming the thing and its user.
#include "gamedata/tool/GameValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/GameDataFixtures.h"

namespace {

using namespace datawriter;
namespace fs = std::filesystem;

constexpr const char* kGoodSheet =
    "x,Gin,x,Captain,,,,,,\n"
    "speaker,mood,pitch,side,English,French,German,Russian,Chinese,Japanese\n"
    "Gin,Idle,1,Left,\"Hello, pilot.\",Salut.,Hallo.,Privet.,Ni hao.,Konnichiwa.\n"
    "Captain,Angry,,,Go.,Va.,Los.,Idi.,Zou.,Ike.\n";

class GameValidatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Data());
    fs::create_directories(Code() / "objects");
    game_.objects = {{"ob_system", 0, -1, -1, -1}, {"ob_parent", 1, -1, 3, -1}, {"ob_child", 2, 1, 4, 5}};
    game_.dataFolder = Data().string();
    game_.codeFolder = Code().string();
    rooms_.push_back(Room(0, "rm_start", 0));
    game_.rooms = &rooms_;
  }

  fs::path Data() const { return folder_.Path() / "gamedata"; }
  fs::path Code() const { return folder_.Path() / "game"; }

  static RoomSource Room(int32_t number, const char* name, int32_t object) {
    RoomSource room;
    room.file = std::string("gamedata/rooms/") + name + ".room";
    room.number = number;
    room.room.name = name;
    RoomInstanceDescription instance;
    instance.objectIndex = object;
    room.room.instances.push_back(instance);
    return room;
  }

  void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  std::vector<std::string> Problems() { return ValidateGame(game_); }

  fixtures::TempFolder folder_;
  GameToValidate game_;
  std::vector<RoomSource> rooms_;
};

TEST_F(GameValidatorTest, AWholeGameHasNoProblems) {
  Write(Data() / "Dialogue/hello.csv", kGoodSheet);
  Write(Code() / "objects/ob_system/Step_0.cpp",
        "GAME_EVENT(ob_system, Step, 0) {\n  room_goto(0);\n  sc_dial(\"Dialogue/hello.csv\");\n"
        "  self[v::sprite_index] = 4;\n}\n");
  game_.spriteCount = 6;
  EXPECT_EQ(Problems(), std::vector<std::string>());
}

TEST_F(GameValidatorTest, TheStartupRoomIsRoomZeroWithTheSystemController) {
  rooms_[0] = Room(0, "rm_start", 2);
  EXPECT_EQ(Problems(), (std::vector<std::string>{
                            "gamedata/rooms/rm_start.room: the start-up room 0 places no ob_system (the game's "
                            "controller)"}));
  rooms_[0] = Room(1, "rm_later", 0);
  EXPECT_EQ(Problems(), (std::vector<std::string>{
                            "missing room 0: the start-up room that places ob_system (the game starts there)"}));
}

TEST_F(GameValidatorTest, AMissionRoomPlacesOneJetGroundAndScoreSystem) {
  game_.objects.push_back({"ob_roomcontrol_waves", 10, -1, -1, -1});
  game_.objects.push_back({"ob_player", 11, -1, -1, -1});
  game_.objects.push_back({"ob_ground", 12, -1, -1, -1});
  game_.objects.push_back({"ob_scoresystem", 13, -1, -1, -1});
  RoomSource mission = Room(5, "ro_waves", 10);
  for (int32_t object : {11, 12, 12, 13}) mission.room.instances.push_back(RoomInstanceDescription{0, 0, object});
  rooms_.push_back(mission);
  rooms_.push_back(Room(6, "rm_menu", 2));  // no controller: no mission rules
  EXPECT_EQ(Problems(), (std::vector<std::string>{"gamedata/rooms/ro_waves.room: mission room ro_waves places 2 "
                                                  "ob_ground (its mission needs exactly one)"}));
  rooms_[1].room.instances.resize(2);
  EXPECT_EQ(Problems(), (std::vector<std::string>{
                            "gamedata/rooms/ro_waves.room: mission room ro_waves places 0 ob_ground (its mission "
                            "needs exactly one)",
                            "gamedata/rooms/ro_waves.room: mission room ro_waves places 0 ob_scoresystem (its "
                            "mission needs exactly one)"}));
}

TEST_F(GameValidatorTest, AParentChainThatMeetsItselfIsRefused) {
  game_.objects[1].parent = 2;  // ob_parent <- ob_child <- ob_parent
  const std::vector<std::string> problems = Problems();
  EXPECT_EQ(problems, (std::vector<std::string>{"object ob_parent is its own ancestor (parent chain)",
                                                "object ob_child is its own ancestor (parent chain)"}));
}

TEST_F(GameValidatorTest, SpriteNumbersAreCheckedOnlyAgainstACatalogue) {
  Write(Code() / "scripts/sc_draw.cpp",
        "GAME_SCRIPT(sc_draw) {\n  draw_sprite_ext(9, 0, 0, 0);\n  Value n = sprite_get_number(5);\n"
        "  self[v::mask_index] = 2;\n  return 0;\n}\n");
  EXPECT_EQ(Problems(), std::vector<std::string>()) << "no catalogue yet: nothing to check against";

  game_.spriteCount = 5;
  EXPECT_EQ(Problems(), (std::vector<std::string>{
                            "missing sprite 5 (the mask of object ob_child)",
                            "game/scripts/sc_draw.cpp:2: missing sprite 9 (used by draw_sprite_ext(9,)",
                            "game/scripts/sc_draw.cpp:3: missing sprite 5 (used by sprite_get_number(5))",
                        }));
}

TEST_F(GameValidatorTest, RoomsAndSheetsThatCodeNamesMustExist) {
  Write(Code() / "objects/ob_child/Alarm_0.cpp",
        "GAME_EVENT(ob_child, Alarm, 0) {\n  room_goto(12);\n  global[v::sheet] = \"Dialogue/Ingame/none.csv\";\n"
        "  self[v::mission_level][3] = 0;\n  self[v::mission_level][4] = 40;\n"
        "  global[v::dialogue_next_room] = 41;\n  if (global[v::dialogue_next_room] == 42) {}\n"
        "  if (room_get_name(room) == \"rm_start\" || room_get_name(room) == \"rm_far\") {}\n"
        "  if (object_get_name(Of(other[v::object_index])[v::x]) == \"ob_twin\") {}\n"
        "  if (object_get_name(other[v::object_index]) == \"ob_child\") {}\n}\n");
  // The vocabulary's own folders are not game code.
  Write(Code() / "lang/Example.cpp", "// room_goto(99)\n");
  EXPECT_EQ(Problems(), (std::vector<std::string>{
                            "game/objects/ob_child/Alarm_0.cpp:2: missing room 12 (used by room_goto(12))",
                            "game/objects/ob_child/Alarm_0.cpp:3: missing dialogue sheet "
                            "gamedata/Dialogue/Ingame/none.csv (used by \"Dialogue/Ingame/none.csv\")",
                            "game/objects/ob_child/Alarm_0.cpp:5: missing room 40 (used by [v::mission_level][4] = 40)",
                            "game/objects/ob_child/Alarm_0.cpp:6: missing room 41 (used by [v::dialogue_next_room] = 41)",
                            "game/objects/ob_child/Alarm_0.cpp:8: missing room rm_far (used by room_get_name(room) == "
                            "\"rm_far\")",
                            "game/objects/ob_child/Alarm_0.cpp:9: missing object ob_twin (used by "
                            "object_get_name(Of(other[v::object_index])[v::x]) == \"ob_twin\")",
                        }));
}

TEST_F(GameValidatorTest, DialogueSheetsHaveTheShapeTheReaderNeeds) {
  struct Case {
    const char* sheet;
    const char* problem;
  };
  const Case kCases[] = {
      {"x,Gin,x,Captain\nheading\nGin,Idle,1,Left,Hi\n",
       "gamedata/Dialogue/s.csv: the cast row has fewer than 10 cells (speaker, mood, pitch, side and six language "
       "columns)"},
      {"", "gamedata/Dialogue/s.csv: the cast row has fewer than 10 cells (speaker, mood, pitch, side and six "
           "language columns)"},
      {"x,Gin,x,Captain,,,,,,\nheading\n",
       "gamedata/Dialogue/s.csv: a dialogue sheet has a cast row, a heading row and at least one line"},
      {"x,Gin,x,Captain,,,,,,\nheading\nGin,Idle,1,left,Hi\n",
       "gamedata/Dialogue/s.csv: row 3: side \"left\" is neither Left nor Right"},
      {"x,Gin,x,Captain,,,,,,\nheading\n,Idle,1,Left,Hi\n",
       "gamedata/Dialogue/s.csv: row 3: a line names its speaker"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.sheet);
    Write(Data() / "Dialogue/s.csv", c.sheet);
    EXPECT_EQ(Problems(), std::vector<std::string>{c.problem});
  }
}

TEST(CsvTextTest, CellsRowsAndQuotesAsTheSheetReaderSplitsThem) {
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(ParseCsv(""), Rows());
  EXPECT_EQ(ParseCsv("a,b\r\nc\n"), (Rows{{"a", "b"}, {"c"}}));
  EXPECT_EQ(ParseCsv("a,,\n"), (Rows{{"a", "", ""}}));
  EXPECT_EQ(ParseCsv("\"x, y\",\"say \"\"hi\"\"\"\nlast"), (Rows{{"x, y", "say \"hi\""}, {"last"}}));
  EXPECT_EQ(ParseCsv("\"two\nlines\",b\n"), (Rows{{"two\nlines", "b"}}));
}

}  // namespace

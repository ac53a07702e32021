// The game's start-up on a data file made by the writer: the controller in
// the first room writes the settings file into an empty save area and
// leaves for the title room, or for the opening when the settings skip it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/CodeTable.h"
#include "gamedata/tool/ObjectChunkWriter.h"
#include "gamedata/tool/RoomChunkWriter.h"
#include "tests/e2e/RunnerProcess.h"
#include "tests/support/GameDataFixtures.h"

namespace {

using datawriter::GameDescription;
using datawriter::RoomDescription;

// Instance ids are unique across the rooms.
RoomDescription RoomWith(const std::string& name, std::vector<const char*> objects) {
  static int32_t id = 100001;
  RoomDescription room;
  room.name = name;
  for (const char* object : objects) {
    datawriter::RoomInstanceDescription placed;
    placed.objectIndex = GameObjectIndex(object);
    placed.id = id++;
    room.instances.push_back(placed);
  }
  return room;
}

// Rooms 0 to 13: the controller in room 0; the opening (9) and the title
// (13) end the run after two seconds. The file has none of the game's
// shaders and the start-up reports the missing one, so the tests read the
// run's course rather than its exit code.
GameDescription StartUpGame() {
  GameDescription game = fixtures::CompiledGame();
  datawriter::AddObjectChunk(game, datawriter::DescribeCompiledObjects());
  std::vector<std::optional<RoomDescription>> rooms;
  rooms.push_back(RoomWith("rm_start", {"ob_system"}));
  for (int room = 1; room <= 13; ++room) {
    const bool ends = room == 9 || room == 13;
    rooms.push_back(RoomWith("rm_" + std::to_string(room), ends ? std::vector{"obj_frame_probe"}
                                                                  : std::vector<const char*>{}));
  }
  datawriter::AddRoomChunk(game, std::move(rooms));
  return game;
}

class SystemStartupTest : public ::testing::Test {
 protected:
  RunnerRun Run() {
    const std::string dataFile = folder_.File("data.win");
    fixtures::WriteFile(dataFile, fixtures::WriteImage(StartUpGame()));
    return RunRunner(folder_, {"-game", dataFile, "-headless"});
  }

  // The settings file wherever the runner put its save area.
  std::string ConfigPath() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.File("userdata"))) {
      if (entry.path().filename() == "config.ini") return entry.path().string();
    }
    return "";
  }

  fixtures::TempFolder folder_;
};

TEST_F(SystemStartupTest, EmptySaveAreaGetsTheFirstRunSettingsAndOpensTheTitleRoom) {
  const RunnerRun run = Run();
  ASSERT_NE(run.out.find("frame probe: 120 frames"), std::string::npos) << run.All();
  EXPECT_NE(run.out.find("Room switch from rm_start to rm_13"), std::string::npos) << run.All();
  const std::string path = ConfigPath();
  ASSERT_FALSE(path.empty()) << run.All();
  const std::string config = fixtures::ReadTextFile(path);
  for (const char* expected : {"[firstrun]", "text_speed=\"0.000000\"", "key_minigun=\"38.000000\"",
                               "weather_shader=\"-1.000000\"", "pad_banktype=\"1.000000\""}) {
    EXPECT_NE(config.find(expected), std::string::npos) << expected << "\n" << config;
  }
}

TEST_F(SystemStartupTest, SkippingTheIntroOpensTheOpeningRoom) {
  Run();
  const std::string first = ConfigPath();
  ASSERT_FALSE(first.empty());
  std::string config = fixtures::ReadTextFile(first);
  const std::string key = "skip_intro=\"0.000000\"";
  ASSERT_NE(config.find(key), std::string::npos) << config;
  config.replace(config.find(key), key.size(), "skip_intro=\"1.000000\"");
  fixtures::WriteTextFile(first, config);

  const RunnerRun run = Run();
  ASSERT_NE(run.out.find("frame probe: 120 frames"), std::string::npos) << run.All();
  EXPECT_NE(run.out.find("Room switch from rm_start to rm_9"), std::string::npos) << run.All();
}

}  // namespace

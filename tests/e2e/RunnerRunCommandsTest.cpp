// The run commands and saved games in whole runs of the runner: room
// changes along the room order and their ends, room and game restarts, and
// a game saved, played on and loaded back. The driver object plays each
// room's caption as a plan, one letter per game step (see
// game/objects/obj_run_driver/Step.cpp), and logs its state every step.
#include <gtest/gtest.h>

#include <algorithm>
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

RoomDescription DriverRoom(const char* name, const char* plan) {
  RoomDescription room;
  room.name = name;
  room.caption = plan;
  room.version = 2;
  datawriter::RoomInstanceDescription driver;
  driver.objectIndex = GameObjectIndex("obj_run_driver");
  driver.id = 100001;
  room.instances.push_back(driver);
  datawriter::RoomLayerDescription scroller;
  scroller.name = "Scroller";
  scroller.id = 1;
  scroller.type = datawriter::ROOM_LAYER_BACKGROUND;
  scroller.depth = 1000;
  scroller.hspeed = 2.0f;
  room.layers.push_back(scroller);
  return room;
}

class RunnerRunCommandsTest : public ::testing::Test {
 protected:
  RunnerRun Run(std::vector<std::optional<RoomDescription>> rooms) {
    GameDescription game = fixtures::CompiledGame();
    datawriter::AddObjectChunk(game, datawriter::DescribeCompiledObjects());
    datawriter::AddRoomChunk(game, std::move(rooms));
    const std::string dataFile = folder_.File("data.win");
    fixtures::WriteFile(dataFile, fixtures::WriteImage(game));
    return RunRunner(folder_, {"-game", dataFile, "-headless"});
  }

  static void ExpectInOrder(const RunnerRun& run, const std::vector<std::string>& expected) {
    std::string missing;
    EXPECT_TRUE(LinesInOrder(run.OutLines(), expected, &missing))
        << "missing or out of order: \"" << missing << "\"\n"
        << run.All();
  }

  static size_t CountOf(const RunnerRun& run, const std::string& line) {
    const std::vector<std::string> lines = run.OutLines();
    return size_t(std::count(lines.begin(), lines.end(), line));
  }

  fixtures::TempFolder folder_;
};

TEST_F(RunnerRunCommandsTest, RoomChangesFollowTheRoomOrderAndRestartTheRoom) {
  const RunnerRun run = Run({DriverRoom("rm_a", "..n.........e"), DriverRoom("rm_b", ".....r..p")});
  EXPECT_EQ(run.exitCode, 0) << run.All();
  ExpectInOrder(run, {"driver room 0 frame 3 total 13 layer 6", "Room switch from rm_a to rm_b",
                      "driver room start 1", "driver room 1 frame 3 total 16 layer 6",
                      "Room switch from rm_b to rm_b", "driver room 1 frame 1 total 17 layer 2",
                      "driver room 1 frame 3 total 19 layer 6", "Room switch from rm_b to rm_a",
                      "driver room 0 frame 4 total 23 layer 8", "driver game end"});
}

TEST_F(RunnerRunCommandsTest, GoingPastEitherEndOfTheRoomOrderStopsTheGame) {
  struct Case {
    const char* plan;
    const char* error;
  } cases[] = {{"..n", "Moving to next room after the last room."},
               {"..p", "Moving to previous room before the first room."}};
  for (const Case& c : cases) {
    const RunnerRun run = Run({DriverRoom("rm_only", c.plan)});
    EXPECT_NE(run.All().find(c.error), std::string::npos) << run.All();
    EXPECT_EQ(run.All().find("driver room 0 frame 4"), std::string::npos) << "the step after the error never runs";
    EXPECT_EQ(run.All().find("Room switch"), std::string::npos) << run.All();
  }
}

TEST_F(RunnerRunCommandsTest, AGameRestartKeepsTheGlobalsAndMakesTheInstancesAnew) {
  const RunnerRun run = Run({DriverRoom("rm_a", "...R...e"), DriverRoom("rm_b", "")});
  EXPECT_EQ(run.exitCode, 0) << run.All();
  ExpectInOrder(run, {"driver create", "driver room 0 frame 4 total 14 layer 8", "driver game end", "driver create",
                      "driver room 0 frame 1 total 15 layer 2", "driver room 0 frame 4 total 18 layer 8",
                      "driver game end"});
  EXPECT_EQ(CountOf(run, "driver create"), 2u) << run.All();
}

TEST_F(RunnerRunCommandsTest, ALoadedGameGoesOnFromTheSavedStep) {
  // Saved at step 10, loaded at step 13: the run goes on from step 10's
  // state, so the lines of steps 11 to 13 come twice, and the second load
  // finds no file and ends the game.
  const RunnerRun run = Run({DriverRoom("rm_a", ".........s..l")});
  EXPECT_EQ(run.exitCode, 0) << run.All();
  for (const char* line : {"driver room 0 frame 11 total 21 layer 22", "driver room 0 frame 12 total 22 layer 24",
                           "driver room 0 frame 13 total 23 layer 26"}) {
    EXPECT_EQ(CountOf(run, line), 2u) << line << "\n" << run.All();
  }
  EXPECT_EQ(run.All().find("frame 14"), std::string::npos) << run.All();
  EXPECT_EQ(CountOf(run, "driver create"), 1u) << "a load makes no instance anew";
}

}  // namespace

// The boss, arcade, attract, showcase and ending rooms of the data file the
// build wrote, each played for 20 steps (the first boss's room for 185, past
// its intro cue) through the runner's own frame loop and drawing (the
// mission rooms driver): none stops on a script error, and each leaves the
// mission state its room control sets up.
#include <gtest/gtest.h>

#include <filesystem>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>

#include "tests/e2e/RunnerProcess.h"
#include "tests/support/GameDataFixtures.h"

namespace {

std::string BuiltDataFile() { return (std::filesystem::path(RUNNER_PATH).parent_path() / "data.win").string(); }

struct MissionState {
  std::string objective, location;
  double goal = 0;
};

TEST(MissionRoomsTest, BossArcadeAttractShowcaseAndEndingRoomsPlayThroughTheFrameLoop) {
  fixtures::TempFolder folder;
  const RunnerRun run = RunProgram(ROOMS_DRIVER_PATH, folder, {"-game", BuiltDataFile(), "-headless"});
  ASSERT_EQ(run.exitCode, 0) << run.All();
  std::map<int, MissionState> rooms;
  for (const std::string& line : run.OutLines()) {
    if (line.rfind("room ", 0) != 0) continue;
    std::istringstream in(line);
    std::string word, quoted;
    int number = 0;
    MissionState state;
    in >> word >> number >> word >> std::quoted(state.objective) >> word >> state.goal >> word >>
        std::quoted(state.location);
    rooms[number] = state;
  }
  ASSERT_EQ(rooms.size(), 15u) << run.out;
  EXPECT_EQ(rooms[17].objective, "");
  EXPECT_EQ(rooms[18].objective, "infinite");
  EXPECT_EQ(rooms[18].goal, 999999999);
  EXPECT_EQ(rooms[53].objective, "destroy");
  EXPECT_EQ(rooms[53].goal, 45);
  EXPECT_EQ(rooms[54].goal, 9999999999.0);
  for (int boss = 55; boss <= 65; ++boss) EXPECT_EQ(rooms[boss].objective, "boss") << "room " << boss;
  EXPECT_EQ(rooms[60].location, "ocean");
  EXPECT_EQ(rooms[61].location, "favela");
  EXPECT_EQ(rooms[58].location, "desert");
  EXPECT_EQ(rooms[65].location, "nightcity");
}

}  // namespace

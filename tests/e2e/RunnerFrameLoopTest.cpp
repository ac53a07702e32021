// The frame loop of the runner on data files made by the writer: frames run
// at the game speed with the processor left idle between them, and a room
// switch runs room end and room start around its log line, carrying a
// persistent instance along.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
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

// The processor time of this process's waited-for children, in seconds,
// from the kernel's process statistics (clock ticks of 1/100 s).
double ChildProcessorSeconds() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command name (which may hold spaces) start after
  // its closing parenthesis; cutime and cstime are fields 16 and 17.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::vector<std::string> values;
  for (std::string value; fields >> value;) values.push_back(value);
  constexpr size_t kChildUserField = 16 - 3;
  constexpr double kTicksPerSecond = 100.0;
  if (values.size() <= kChildUserField + 1) return 0.0;
  return (std::stod(values[kChildUserField]) + std::stod(values[kChildUserField + 1])) / kTicksPerSecond;
}

RoomDescription RoomWith(const char* name, std::vector<const char*> objects) {
  RoomDescription room;
  room.name = name;
  int32_t id = 100001;
  for (const char* object : objects) {
    datawriter::RoomInstanceDescription placed;
    placed.objectIndex = GameObjectIndex(object);
    placed.id = id++;
    room.instances.push_back(placed);
  }
  return room;
}

class RunnerFrameLoopTest : public ::testing::Test {
 protected:
  // The compiled game with its objects and these rooms (room order: index
  // order); `persistent` objects keep their instances across rooms.
  GameDescription GameWithRooms(std::vector<std::optional<RoomDescription>> rooms,
                                std::vector<const char*> persistent = {}) {
    GameDescription game = fixtures::CompiledGame();
    std::vector<std::optional<datawriter::ObjectDescription>> objects = datawriter::DescribeCompiledObjects();
    for (const char* name : persistent) objects[size_t(GameObjectIndex(name))]->persistent = true;
    datawriter::AddObjectChunk(game, std::move(objects));
    datawriter::AddRoomChunk(game, std::move(rooms));
    return game;
  }

  RunnerRun Run(const GameDescription& game) {
    const std::string dataFile = folder_.File("data.win");
    fixtures::WriteFile(dataFile, fixtures::WriteImage(game));
    return RunRunner(folder_, {"-game", dataFile, "-headless"});
  }

  fixtures::TempFolder folder_;
};

TEST_F(RunnerFrameLoopTest, RunsFramesAtTheGameSpeedAndSleepsBetweenThem) {
  const GameDescription game = GameWithRooms({RoomWith("rm_timing", {"obj_frame_probe"})});
  ASSERT_EQ(game.header->gameSpeed, 60.0f);

  const double processorBefore = ChildProcessorSeconds();
  const auto start = std::chrono::steady_clock::now();
  const RunnerRun run = Run(game);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double processor = ChildProcessorSeconds() - processorBefore;

  ASSERT_EQ(run.exitCode, 0) << run.All();
  EXPECT_NE(run.out.find("frame probe: 120 frames"), std::string::npos) << run.All();
  // 120 frames at 60 per second: about two seconds (generous bounds for a
  // loaded machine), spent mostly asleep.
  EXPECT_GT(wall, 1.8) << run.All();
  EXPECT_LT(wall, 6.0) << run.All();
  EXPECT_LT(processor, wall / 2) << "processor " << processor << " s of " << wall << " s";
}

TEST_F(RunnerFrameLoopTest, SwitchesRoomsCarryingAPersistentInstance) {
  const RunnerRun run = Run(GameWithRooms(
      {RoomWith("rm_first", {"obj_room_hopper"}), RoomWith("rm_second", {})}, {"obj_room_hopper"}));
  ASSERT_EQ(run.exitCode, 0) << run.All();
  std::string missing;
  EXPECT_TRUE(LinesInOrder(run.OutLines(),
                           {"hopper create", "hopper room start", "hopper step 1", "hopper step 2", "hopper step 3",
                            "Room switch from rm_first to rm_second", "hopper room end", "hopper room start",
                            "hopper step 4", "hopper step 5", "hopper step 6", "hopper room end",
                            "hopper game end"},
                           &missing))
      << "missing or out of order: \"" << missing << "\"\n"
      << run.All();
  // Carried over: created once, its count going on in the second room.
  EXPECT_EQ(run.out.find("hopper create"), run.out.rfind("hopper create")) << run.All();
}

TEST_F(RunnerFrameLoopTest, AGameWithoutARoomEndsAtOnce) {
  const RunnerRun run = Run(fixtures::CompiledGame());
  EXPECT_EQ(run.exitCode, 0) << run.All();
  EXPECT_NE(run.All().find("No room to start the game in"), std::string::npos) << run.All();
}

}  // namespace

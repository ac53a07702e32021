// "-record" and "-playback": a scripted player's keys and clicks, injected
// as window events, are recorded step by step; playing the file back gives
// the same input state at every step, with no player at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/CodeTable.h"
#include "gamedata/tool/ObjectChunkWriter.h"
#include "gamedata/tool/RoomChunkWriter.h"
#include "runtime/IO/Input.h"
#include "tests/e2e/RunnerProcess.h"
#include "tests/support/GameDataFixtures.h"

namespace {

// The input lines the driver prints, one per step.
std::vector<std::string> InputLines(const RunnerRun& run) {
  std::vector<std::string> lines;
  for (const std::string& line : run.OutLines()) {
    if (line.rfind("input ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

bool AnyLineHas(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(InputRecordPlaybackTest, PlaybackReplaysTheRecordedStatesStepByStep) {
  fixtures::TempFolder folder;
  datawriter::GameDescription game = fixtures::CompiledGame();
  datawriter::AddObjectChunk(game, datawriter::DescribeCompiledObjects());
  datawriter::RoomDescription room;
  room.name = "rm_input";
  datawriter::RoomInstanceDescription probe;
  probe.objectIndex = GameObjectIndex("obj_frame_probe");  // ends the game after 120 steps
  probe.id = 100001;
  room.instances.push_back(probe);
  datawriter::AddRoomChunk(game, {room});
  const std::string dataFile = folder.File("data.win");
  fixtures::WriteFile(dataFile, fixtures::WriteImage(game));
  const std::string record = folder.File("input.rec");

  const RunnerRun recorded = RunProgram(INPUT_DRIVER_PATH, folder, {"-game", dataFile, "-record", record});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.All();
  const std::vector<std::string> live = InputLines(recorded);
  ASSERT_EQ(live.size(), 120u) << recorded.All();
  EXPECT_EQ(std::filesystem::file_size(record), live.size() * INPUT_RECORD_FRAME_SIZE);
  // The script did reach the game: A then B held, B let go, A again.
  EXPECT_TRUE(AnyLineHas(live, "key 66 last 66 A d-- B dp-")) << recorded.out;
  EXPECT_TRUE(AnyLineHas(live, "key 65 last 66 A d-- B --r")) << recorded.out;
  EXPECT_TRUE(AnyLineHas(live, "shift dp- lshift dp-")) << recorded.out;
  EXPECT_TRUE(AnyLineHas(live, "C -pr")) << recorded.out;
  EXPECT_TRUE(AnyLineHas(live, "mouse 110 at 40,50")) << recorded.out;
  EXPECT_TRUE(AnyLineHas(live, "text 'ab'")) << recorded.out;

  // The driver injects the same events again: under playback they must not
  // count.
  const RunnerRun played = RunProgram(INPUT_DRIVER_PATH, folder, {"-game", dataFile, "-playback", record});
  ASSERT_EQ(played.exitCode, 0) << played.All();
  EXPECT_EQ(InputLines(played), live) << played.out;
}

}  // namespace

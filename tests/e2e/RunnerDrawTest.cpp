// The runner draws every frame of a headless run into the back buffer, and
// the frames the environment names are written as PNG files: the room's
// background colour fills the window.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/CodeTable.h"
#include "gamedata/tool/ObjectChunkWriter.h"
#include "gamedata/tool/RoomChunkWriter.h"
#include "tests/e2e/RunnerProcess.h"
#include "tests/support/GameDataFixtures.h"

namespace {

struct Picture {
  bool ok = false;
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(uint32_t x, uint32_t y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

Picture ReadPng(const std::string& path) {
  Picture out;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  image.format = PNG_FORMAT_RGBA;
  out.width = image.width;
  out.height = image.height;
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  out.ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
  return out;
}

TEST(RunnerDrawTest, AHeadlessRunWritesTheChosenFramesWithTheRoomDrawn) {
  fixtures::TempFolder folder;
  datawriter::GameDescription game = fixtures::CompiledGame();
  datawriter::AddObjectChunk(game, datawriter::DescribeCompiledObjects());
  datawriter::RoomDescription room;
  room.name = "rm_drawn";
  room.width = 96;
  room.height = 64;
  room.colour = 0x00FF00;  // green, 0xBBGGRR
  datawriter::RoomInstanceDescription probe;
  probe.objectIndex = GameObjectIndex("obj_frame_probe");  // ends the game after its frames
  probe.id = 100001;
  room.instances.push_back(probe);
  datawriter::AddRoomChunk(game, {room});
  const std::string dataFile = folder.File("data.win");
  fixtures::WriteFile(dataFile, fixtures::WriteImage(game));

  const std::string first = folder.File("frame0.png"), later = folder.File("frame30.png");
  const std::string request = "0=" + first + ";30=" + later;
  setenv("RUNNER_FRAME_CAPTURE", request.c_str(), 1);
  const RunnerRun run = RunRunner(folder, {"-game", dataFile, "-headless"});
  unsetenv("RUNNER_FRAME_CAPTURE");
  ASSERT_EQ(run.exitCode, 0) << run.All();

  for (const std::string& path : {first, later}) {
    SCOPED_TRACE(path);
    const Picture picture = ReadPng(path);
    ASSERT_TRUE(picture.ok);
    ASSERT_GT(picture.width, 8u);
    ASSERT_GT(picture.height, 8u);
    const uint8_t* centre = picture.At(picture.width / 2, picture.height / 2);
    EXPECT_EQ(centre[0], 0);
    EXPECT_EQ(centre[1], 255);
    EXPECT_EQ(centre[2], 0);
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("frame1.png")));
}

}  // namespace

// Backgrounds on the device: run-time images drawn plain and stretched, and
// a duplicate of a data-file background that owns its pixels, so it still
// draws after the file's texture page is gone.
#include <cstring>
#include <vector>

#include "runtime/Background/Background_Main.h"
#include "runtime/Graphics/Graphics_Bitmap32.h"
#include "runtime/Run/GameData.h"
#include "tests/unit/RuntimeDeviceSupport.h"

namespace {

class BackgroundDrawTest : public RuntimeDeviceTest {
 protected:
  void TearDown() override {
    Background_FreeAll();
    RuntimeDeviceTest::TearDown();
  }
  uint32_t At(const std::vector<uint32_t>& pixels, int32_t x, int32_t y) { return pixels[size_t(y) * kSize + x]; }
};

TEST_F(BackgroundDrawTest, ColourBackgroundDrawsPlainAndStretched) {
  CBackground b;
  b.CreateColour(4, 2, 0x0000FF, false);
  b.Draw(10, 10);
  b.DrawStretched(30, 30, 8, 6, 0xFFFFFF, 1);
  const std::vector<uint32_t> pixels = ReadTarget();
  EXPECT_EQ(0xFF0000FFu, At(pixels, 10, 10));
  EXPECT_EQ(0xFF0000FFu, At(pixels, 13, 11));
  EXPECT_EQ(0xFF000000u, At(pixels, 14, 10)) << "four wide";
  EXPECT_EQ(0xFF0000FFu, At(pixels, 37, 35)) << "stretched to 8 x 6";
  EXPECT_EQ(0xFF000000u, At(pixels, 38, 35));
}

TEST_F(BackgroundDrawTest, DuplicateOfAFileBackgroundOwnsItsPixels) {
  // A green 4 x 4 image on a page of its own, and a BGND record over it.
  const std::vector<uint32_t> green(16, 0xFF00FF00u);
  const int32_t page = MakePage(4, 4, green);
  std::vector<uint8_t> image(128, 0);
  const uint32_t words[] = {1, 12};
  std::memcpy(image.data(), words, sizeof words);
  const uint32_t recordEntry = 80;
  std::memcpy(&image[12 + 16], &recordEntry, 4);
  const int16_t entry[] = {0, 0, 4, 4, 0, 0, 4, 4, 4, 4, int16_t(page)};
  std::memcpy(&image[recordEntry], entry, sizeof entry);
  Chunk chunk{MakeChunkTag("BGND"), 0, DataView(image.data(), 8)};
  ASSERT_TRUE(Background_LoadChunk(chunk, DataView(image.data(), uint32_t(image.size()))));
  ASSERT_EQ(nullptr, Background_FromIndex(0)->GetBitmap());

  const int32_t copy = Background_Duplicate(0);
  ASSERT_NE(nullptr, Background_FromIndex(copy)->GetBitmap()) << "pixels read back from the page";
  EXPECT_EQ(0xFF00FF00u, Background_FromIndex(copy)->GetBitmap()->Pixel(3, 3));
  TexturePage_Free(page);
  Background_FromIndex(copy)->Draw(20, 20);
  const std::vector<uint32_t> pixels = ReadTarget();
  EXPECT_EQ(0xFF00FF00u, At(pixels, 21, 22));
  EXPECT_EQ(0xFF000000u, At(pixels, 24, 20));
}

}  // namespace

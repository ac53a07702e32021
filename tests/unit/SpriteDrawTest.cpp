// Sprite drawing on the offscreen device: every variant against a small
// golden image, frame choice, trimmed frames and their UVs, and the
// refusals of the built-ins.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/Function/Function_Graphics.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Graphics_API/Surface.h"
#include "runtime/Object/Instance.h"
#include "runtime/Sprite/Sprite.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/GoldenImage.h"
#include "tests/unit/RuntimeDeviceSupport.h"
#include "tests/unit/SpriteTestSupport.h"

namespace {

constexpr uint32_t kColours[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFF00FFFFu};

// Sprite 0: 16 x 16, origin (8, 8), four frames; frame f is a 12 x 12
// square of colour f with a white bar along its top row (so that rotation
// and flips show), trimmed to the square on its page.
// Sprite 1: a 4 x 4 white square without trim.
std::vector<datawriter::SpriteDescription> TestSprites() {
  datawriter::SpriteDescription ship;
  ship.name = "spr_ship";
  ship.originX = ship.originY = 8;
  for (uint32_t colour : kColours) {
    datawriter::ImageDescription frame = FilledImage(16, 16, colour, 2, 2, 13, 13);
    for (int32_t x = 2; x <= 13; ++x) frame.pixels[2 * 16 + size_t(x)] = 0xFFFFFFFFu;
    ship.frames.push_back(frame);
  }
  datawriter::SpriteDescription dot;
  dot.name = "spr_dot";
  dot.frames = {FilledImage(4, 4, 0xFFFFFFFFu, 0, 0, 3, 3)};
  return {ship, dot};
}

class SpriteDrawTest : public RuntimeDeviceTest {
 protected:
  void SetUp() override {
    RuntimeDeviceTest::SetUp();
    if (IsSkipped()) return;
    NewDataFormat = true;
    LoadWrittenSprites(image_, TestSprites());
    target_ = Surface_Create(kSize, kSize, -1);
    ASSERT_GE(target_, 0);
    ASSERT_TRUE(Surface_SetTarget(0, target_));
    Clear(0xFF000000u);
  }
  void TearDown() override {
    Sprite_ClearAll();
    TexturePage_ForgetChunks();
    CameraManager_FreeAll();
    NewDataFormat = false;
    RuntimeDeviceTest::TearDown();
  }
  std::vector<uint32_t> Drawn() {
    Batch_Flush();
    uint8_t* bytes = Surface_ReadPixels(target_, 0, 0, kSize, kSize);
    std::vector<uint32_t> pixels(size_t(kSize) * kSize);
    std::memcpy(pixels.data(), bytes, pixels.size() * 4);
    MEM_FREE(bytes);
    return pixels;
  }
  uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[size_t(y) * kSize + x]; }

  std::vector<uint8_t> image_;
  int32_t target_ = -1;
};

TEST_F(SpriteDrawTest, DrawExtScalesRotatesBlendsAndWrapsFrames) {
  CSprite* ship = Sprite_FromIndex(0);
  ship->DrawExt(0, 12, 12, 1, 1, 0, 0xFFFFFF, 1);
  ship->DrawExt(1, 44, 14, 1.5f, 0.75f, 0, 0xFFFFFF, 1);
  ship->DrawExt(2, 16, 46, 1, 1, 30, 0xFFFFFF, 1);
  ship->DrawExt(7.9f, 46, 46, -1, 1, 0, 0x0000FF, 0.5f);  // frame 3, flipped, red tint at half alpha
  const std::vector<uint32_t> pixels = Drawn();
  ExpectMatchesGolden(pixels, kSize, kSize, "sprite_draw_ext.png");
  // The trimmed square lands at its place in the frame: (12 - 8 + 2, ...).
  EXPECT_EQ(At(pixels, 6, 7) & 0xFFFFFFu, 0x0000FFu);
  EXPECT_EQ(At(pixels, 5, 7) & 0xFFFFFFu, 0u);
}

TEST_F(SpriteDrawTest, PartStretchedPosAndGeneralDrawTheirShapes) {
  CSprite* ship = Sprite_FromIndex(0);
  ship->DrawPart(0, 0, 0, 10, 8, 4, 4, 2, 2, 0xFFFFFF, 1);  // the frame's top-left corner, doubled
  ship->DrawStretched(1, 36, 4, 24, 12, 0xFFFFFF, 1);
  ship->DrawPos(2, 6, 36, 26, 40, 28, 60, 2, 56, 0xFFFFFF, 1);
  ship->DrawGeneral(3, 4, 4, 8, 8, 40, 40, 2, 2, 15, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 1);
  ExpectMatchesGolden(Drawn(), kSize, kSize, "sprite_draw_variants.png");
}

TEST_F(SpriteDrawTest, FrameChoiceWrapsBothWays) {
  CSprite* ship = Sprite_FromIndex(0);
  struct Case {
    float subimage;
    uint32_t colour;
  } cases[] = {{7.9f, kColours[3]}, {-1.0f, kColours[3]}, {4.0f, kColours[0]}, {-4.5f, kColours[3]}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subimage);
    Clear(0xFF000000u);
    ship->DrawExt(c.subimage, 32, 32, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(At(Drawn(), 32, 32), c.colour);
  }
  EXPECT_EQ(ship->WrapFrame(-1), 3);
  EXPECT_EQ(ship->GetFrameTexture(-1), ship->GetFrameTexture(3));
}

TEST_F(SpriteDrawTest, StretchedIgnoresTheOriginAndZeroSizeDrawsNothing) {
  CSprite* dot = Sprite_FromIndex(1);
  dot->xoffset = dot->yoffset = 2;
  dot->DrawStretched(0, 10, 10, 8, 8, 0xFFFFFF, 1);
  dot->DrawStretched(0, 40, 40, 0, 8, 0xFFFFFF, 1);
  const std::vector<uint32_t> pixels = Drawn();
  EXPECT_EQ(At(pixels, 10, 10), 0xFFFFFFFFu);
  EXPECT_EQ(At(pixels, 17, 17), 0xFFFFFFFFu);
  EXPECT_EQ(At(pixels, 18, 18), 0xFF000000u);
  EXPECT_EQ(At(pixels, 9, 9), 0xFF000000u);
  EXPECT_EQ(At(pixels, 40, 40), 0xFF000000u);
}

TEST_F(SpriteDrawTest, PartInTheTrimmedBorderDrawsNothing) {
  CSprite* ship = Sprite_FromIndex(0);
  ship->DrawPart(0, 0, 0, 2, 16, 20, 20, 1, 1, 0xFFFFFF, 1);  // columns 0-1 are trimmed away
  for (uint32_t pixel : Drawn()) ASSERT_EQ(pixel, 0xFF000000u);
}

TEST_F(SpriteDrawTest, SpriteUvsOfATrimmedFrame) {
  CInstance self(0, 0, 100001, -1, false);
  self.imageIndex = 2.7f;
  const CSprite* ship = Sprite_FromIndex(0);
  const TexturePageEntry* e = ship->frames[2];
  const Texture* texture = TexturePage_GetTexture(e->page);
  ScriptValue result = MakeUndefinedValue();
  ScriptValue args[2] = {MakeRealValue(0), MakeRealValue(-1)};
  int index = -1;
  EnsureBuiltinsRegistered();
  if (!FindFunctionIndex("sprite_get_uvs", &index)) RegisterGraphicsFunctions();
  ASSERT_TRUE(FindFunctionIndex("sprite_get_uvs", &index));
  CallBuiltinByIndex(index, result, &self, &self, 2, args);
  ASSERT_EQ(result.Kind(), KIND_ARRAY);
  const ScriptValue* uv = result.array->rows[0].elements;
  const double w = texture->width, h = texture->height;
  EXPECT_DOUBLE_EQ(uv[0].real, e->sourceX / w) << "frame floor(2.7) of the calling instance";
  EXPECT_DOUBLE_EQ(uv[1].real, e->sourceY / h);
  EXPECT_DOUBLE_EQ(uv[2].real, (e->sourceX + 12) / w);
  EXPECT_DOUBLE_EQ(uv[3].real, (e->sourceY + 12) / h);
  EXPECT_DOUBLE_EQ(uv[4].real, 2.0);
  EXPECT_DOUBLE_EQ(uv[5].real, 2.0);
  EXPECT_DOUBLE_EQ(uv[6].real, 12.0 / 16.0);
  EXPECT_DOUBLE_EQ(uv[7].real, 12.0 / 16.0);
  FreeValue(result);
}

TEST_F(SpriteDrawTest, BuiltinsReportMissingSpritesAndSkipOtherKinds) {
  ScriptErrorCapture errors;
  EnsureGraphicsBuiltinsRegistered();
  CallBuiltin("draw_sprite", {9, 0, 10, 10});
  EXPECT_EQ(errors.Message(), "Trying to draw non-existing sprite.");
  errors.Clear();
  Sprite_FromIndex(1)->kind = SPRITE_KIND_VECTOR;
  CallBuiltin("draw_sprite_part", {1, 0, 0, 0, 4, 4, 10, 10});
  EXPECT_EQ(errors.Message(), "draw_sprite_part: not supported for vector sprites");
  for (uint32_t pixel : Drawn()) ASSERT_EQ(pixel, 0xFF000000u);
}

}  // namespace

namespace {

TEST_F(SpriteDrawTest, NegativeFramesTakeTheCallersImage) {
  CInstance self(0, 0, 100002, -1, false);
  self.imageIndex = 6.8f;  // frame 6 wraps to 2
  EnsureGraphicsBuiltinsRegistered();
  int index = -1;
  ASSERT_TRUE(FindFunctionIndex("draw_sprite", &index));
  ScriptValue result = MakeUndefinedValue();
  ScriptValue args[4] = {MakeRealValue(0), MakeRealValue(-1), MakeRealValue(32), MakeRealValue(32)};
  CallBuiltinByIndex(index, result, &self, &self, 4, args);
  EXPECT_EQ(At(Drawn(), 32, 32), kColours[2]);
  // draw_sprite_pos wraps its own argument instead: -1 is the last frame.
  Clear(0xFF000000u);
  CallBuiltin("draw_sprite_pos", {0, -1, 20, 20, 44, 20, 44, 44, 20, 44, 1});
  EXPECT_EQ(At(Drawn(), 32, 32), kColours[3]);
}

TEST_F(SpriteDrawTest, CompiledCodeEntriesStopOnAMissingSprite) {
  ScriptErrorCapture errors;
  CInstance self(0, 0, 100003, -1, false);
  self.imageIndex = 1.0f;
  DrawSpriteExt(&self, 0, -1, 32, 32, 1, 1, 0, 0xAAFFFFFFu, 1);
  EXPECT_FALSE(errors.Raised());
  EXPECT_EQ(At(Drawn(), 32, 32), kColours[1]) << "frame 1 of the calling instance";
  DrawSprite(&self, 42, 0, 0, 0);
  EXPECT_TRUE(errors.Raised());
  EXPECT_NE(std::string(GetLastErrorText()).find("Unable to render sprite 42"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(SpriteDrawTest, PartsClippedAtTheTrimMoveTheirAnchor) {
  CSprite* ship = Sprite_FromIndex(0);
  // The part (0, 0, 6, 6) of frame 0 starts in the trimmed-away border: its
  // visible piece is (2, 2)..(5, 5), drawn doubled from (10 + 4, 10 + 4).
  ship->DrawPart(0, 0, 0, 6, 6, 10, 10, 2, 2, 0xFFFFFF, 1);
  const std::vector<uint32_t> pixels = Drawn();
  EXPECT_EQ(At(pixels, 13, 14), 0xFF000000u);
  EXPECT_EQ(At(pixels, 14, 14), 0xFFFFFFFFu) << "the white top row of the square";
  EXPECT_EQ(At(pixels, 14, 16), kColours[0]);
  EXPECT_EQ(At(pixels, 21, 21), kColours[0]);
  EXPECT_EQ(At(pixels, 22, 22), 0xFF000000u);
  // The general form clips the same way at the right edge of the image.
  Clear(0xFF000000u);
  ship->DrawGeneral(0, 10, 4, 20, 4, 40, 40, 1, 1, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1);
  const std::vector<uint32_t> general = Drawn();
  EXPECT_EQ(At(general, 43, 41), kColours[0]) << "columns 10 to 13 of the frame";
  EXPECT_EQ(At(general, 44, 41), 0xFF000000u);
}

}  // namespace

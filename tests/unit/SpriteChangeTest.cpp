// The sprite built-ins that make and change sprites while the game runs:
// files, surfaces, copies, merges, deletion, refusals and PNG saving.
#include "runtime/Function/Function_Resource.h"
#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Object/Instance.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/SpriteFileTestSupport.h"

namespace {

class SpriteChangeTest : public SpriteFileTest {
 protected:
  void SetUp() override {
    SpriteFileTest::SetUp();
    EnsureGraphicsBuiltinsRegistered();
    int index = -1;
    if (!FindFunctionIndex("sprite_add", &index)) RegisterSpriteFileFunctions();
    if (!FindFunctionIndex("sprite_exists", &index)) RegisterSpriteResourceFunctions();
    Sprite_ClearAll();
  }
  void TearDown() override {
    Sprite_FreeAll();
    SpriteFileTest::TearDown();
  }

  // The error a call raised ("" when none), ready for the next call.

  // A surface of 16 x 8: the left half blue at half alpha, the right half red.
  int32_t PaintedSurface() {
    const int32_t surface = Surface_Create(16, 8, -1);
    EXPECT_TRUE(Surface_SetTarget(0, surface));
    DrawClearAlpha(0xFF0000, 0.5f);
    SetDrawColour(0x0000FF);
    DrawRectangle(8, 0, 15, 7, false);
    Surface_ResetTarget();
    return surface;
  }
};

TEST_F(SpriteChangeTest, AddLoadsLocalFilesAndMissingOrBrokenFilesLeaveTheTableAsItWas) {
  WritePng(root_ / "save" / "player_custom.png", 32, 16);
  const double index = CallBuiltin("sprite_add", {"player_custom.png", 4.0, 0.0, 0.0, 7.0, 16.0}).Real();
  ASSERT_EQ(0, index);
  const CSprite* sprite = Sprite_FromIndex(0);
  ASSERT_NE(nullptr, sprite);
  EXPECT_EQ(4, sprite->number);
  EXPECT_EQ(8, sprite->width);
  EXPECT_EQ(7, sprite->xoffset);
  EXPECT_EQ(16, sprite->yoffset);
  EXPECT_FALSE(sprite->precise);
  EXPECT_EQ(Colour(8 + 3, 2), FramePixel(*sprite, 1, 3, 2));
  EXPECT_EQ(4, CallBuiltin("sprite_get_number", {0.0}).Real());

  WriteFileBytes(root_ / "game" / "broken.png", std::string("\x89PNG not really", 15));
  for (const char* name : {"missing.png", "broken.png", "../outside.png"}) {
    EXPECT_EQ(-1, CallBuiltin("sprite_add", {name, 1.0, 0.0, 0.0, 0.0, 0.0}).Real()) << name;
  }
  EXPECT_EQ(1, Sprite_Count());

  // Replacing answers 1 for a loaded file, 0 for a failed one, -1 for no sprite.
  WritePng(root_ / "game" / "wide.png", 20, 10);
  EXPECT_EQ(1, CallBuiltin("sprite_replace", {0.0, "wide.png", 2.0, 0.0, 0.0, 1.0, 2.0}).Real());
  EXPECT_EQ(10, Sprite_FromIndex(0)->width);
  EXPECT_EQ(0, CallBuiltin("sprite_replace", {0.0, "missing.png", 1.0, 0.0, 0.0, 0.0, 0.0}).Real());
  EXPECT_EQ(10, Sprite_FromIndex(0)->width);
  EXPECT_EQ(-1, CallBuiltin("sprite_replace", {5.0, "wide.png", 1.0, 0.0, 0.0, 0.0, 0.0}).Real());

  EXPECT_EQ(1, CallBuiltin("sprite_delete", {0.0}).Real());
  EXPECT_EQ(-1, CallBuiltin("sprite_delete", {0.0}).Real());
  EXPECT_EQ(0, CallBuiltin("sprite_exists", {0.0}).Real());
}

TEST_F(SpriteChangeTest, SurfaceCapturesMakeSpritesAndAppendFramesOnlyToRunTimeSprites) {
  const int32_t surface = PaintedSurface();
  const double made =
      CallBuiltin("sprite_create_from_surface", {double(surface), 0.0, 0.0, 16.0, 8.0, 0.0, 0.0, 3.0, 4.0}).Real();
  const CSprite* sprite = Sprite_FromIndex(int32_t(made));
  ASSERT_NE(nullptr, sprite);
  ASSERT_EQ(1, sprite->number);
  EXPECT_EQ(16, sprite->width);
  EXPECT_EQ(3, sprite->xoffset);
  const uint32_t blue = FramePixel(*sprite, 0, 2, 2);
  EXPECT_EQ(0x00FF0000u, blue & 0x00FFFFFFu);
  EXPECT_NEAR(127, double(blue >> 24), 1.0) << "the surface's alpha is kept";
  EXPECT_EQ(0xFF0000FFu, FramePixel(*sprite, 0, 12, 4)) << "red, opaque";

  // An unreadable surface still gives a new, empty sprite.
  const double empty = CallBuiltin("sprite_create_from_surface", {999.0, 0.0, 0.0, 4.0, 4.0, 0.0, 0.0, 0.0, 0.0}).Real();
  ASSERT_TRUE(Sprite_Exists(int32_t(empty)));
  EXPECT_EQ(0, Sprite_FromIndex(int32_t(empty))->number);

  // A sprite without run-time bitmaps (as data-file sprites are) must be
  // duplicated before frames are added.
  EXPECT_EQ("sprite_add_from_surface() requires the destination sprite to have been duplicated",
            ErrorOf("sprite_add_from_surface", {empty, double(surface), 0.0, 0.0, 8.0, 8.0, 0.0, 0.0}));
  CallBuiltin("sprite_add_from_surface", {made, double(surface), 8.0, 0.0, 8.0, 8.0, 0.0, 0.0});
  ASSERT_EQ(2, sprite->number);
  EXPECT_EQ(16, sprite->bitmaps[1].width) << "an added frame takes the sprite's size";
}

TEST_F(SpriteChangeTest, AssignAndMergeRefuseMissingSpritesAndCopyFrames) {
  WritePng(root_ / "game" / "a.png", 8, 8);
  const double a = CallBuiltin("sprite_add", {"a.png", 1.0, 0.0, 0.0, 0.0, 0.0}).Real();
  const double b = CallBuiltin("sprite_duplicate", {a}).Real();
  EXPECT_EQ(1, b);
  EXPECT_EQ("Cannot assign to or from non-existing sprite", ErrorOf("sprite_assign", {a, 7.0}));
  EXPECT_EQ("Cannot merge to or from non-existing sprite", ErrorOf("sprite_merge", {7.0, a}));
  EXPECT_EQ("", ErrorOf("sprite_merge", {a, b}));
  EXPECT_EQ(2, Sprite_FromIndex(0)->number);
  EXPECT_EQ("", ErrorOf("sprite_assign", {b, a}));
  EXPECT_EQ(2, Sprite_FromIndex(1)->number);
  EXPECT_EQ(-1, CallBuiltin("sprite_duplicate", {9.0}).Real());
}

TEST_F(SpriteChangeTest, SavedFramesAndStripsReadBackAsPng) {
  WritePng(root_ / "game" / "strip.png", 12, 5);
  const double index = CallBuiltin("sprite_add", {"strip.png", 3.0, 0.0, 0.0, 0.0, 0.0}).Real();
  CallBuiltin("sprite_save", {index, 1.0, "frame.png"});
  CallBuiltin("sprite_save_strip", {index, "strip_out.png"});
  int32_t w = 0, h = 0;
  std::vector<uint32_t> frame = ReadRgbaPng(root_ / "save" / "frame.png", &w, &h);
  ASSERT_EQ(4, w);
  ASSERT_EQ(5, h);
  EXPECT_EQ(Colour(4 + 2, 3), frame[size_t(3 * w + 2)]);
  std::vector<uint32_t> strip = ReadRgbaPng(root_ / "save" / "strip_out.png", &w, &h);
  ASSERT_EQ(12, w);
  EXPECT_EQ(Colour(11, 4), strip[size_t(4 * w + 11)]);

  // Frames past the end, or a sprite without bitmaps, save nothing.
  CallBuiltin("sprite_save", {index, 3.0, "none.png"});
  EXPECT_FALSE(std::filesystem::exists(root_ / "save" / "none.png"));
}

TEST_F(SpriteChangeTest, BoxModeBoxAndSpeedAreStoredAndCompatibilityMembersAnswer) {
  WritePng(root_ / "game" / "box.png", 8, 8);
  const double index = CallBuiltin("sprite_add", {"box.png", 1.0, 0.0, 0.0, 0.0, 0.0}).Real();
  CallBuiltin("sprite_set_bbox_mode", {index, 2.0});
  CallBuiltin("sprite_set_bbox", {index, 1.0, 2.0, 5.0, 6.0});
  const CSprite* sprite = Sprite_FromIndex(int32_t(index));
  EXPECT_EQ(2, sprite->bbox_mode);
  EXPECT_EQ(1, sprite->bbox_left);
  EXPECT_EQ(6, sprite->bbox_bottom);
  CallBuiltin("sprite_set_bbox_mode", {index, 3.0});
  EXPECT_EQ(2, sprite->bbox_mode) << "only modes 0 to 2 are taken";
  CallBuiltin("sprite_set_speed", {index, 12.5, 1.0});
  EXPECT_EQ(12.5, CallBuiltin("sprite_get_speed", {index}).Real());
  EXPECT_EQ(1, CallBuiltin("sprite_get_speed_type", {index}).Real());
  EXPECT_EQ(-1, CallBuiltin("sprite_add_sprite", {"x"}).Real());
  EXPECT_EQ(0, CallBuiltin("sprite_set_cache_size", {index, 4.0}).Real());
}

}  // namespace

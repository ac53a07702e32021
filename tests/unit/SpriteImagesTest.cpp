// Sprite frames made at run time: image files in the save area or bundle
// cut into strips, captured surfaces, appended and merged frames and alpha
// from another sprite.
#include "runtime/Platform/TBitmap.h"
#include "tests/unit/SpriteFileTestSupport.h"

namespace {

class SpriteImagesTest : public SpriteFileTest {
 protected:
  // A 32-bit bitmap of w x h in one colour.
  static TBitmap* SolidBitmap(int32_t w, int32_t h, uint32_t colour) {
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), colour);
    BitmapLoader loader(pixels.data(), w, h);
    return loader.GetBitmap(0);
  }
};

TEST_F(SpriteImagesTest, PngStripFromTheSaveAreaOrBundleIsCutIntoFrames) {
  WritePng(root_ / "game" / "strip.png", 100, 20);
  CSprite sprite;
  ASSERT_TRUE(sprite.LoadFromFile("strip.png", 3, false, false, false, false, 7, 16, true));
  EXPECT_EQ(3, sprite.number);
  EXPECT_EQ(33, sprite.width);
  EXPECT_EQ(20, sprite.height);
  EXPECT_EQ(7, sprite.xoffset);
  EXPECT_EQ(16, sprite.yoffset);
  EXPECT_FALSE(sprite.precise);
  EXPECT_EQ(Colour(33 + 5, 4), FramePixel(sprite, 1, 5, 4));
  EXPECT_EQ(Colour(66 + 32, 19), FramePixel(sprite, 2, 32, 19));  // column 99 is dropped
  EXPECT_GE(sprite.GetFrameTexture(2), 0);

  // The save area is looked at first; a frame count of 0 is one frame.
  WritePng(root_ / "save" / "strip.png", 10, 4);
  ASSERT_TRUE(sprite.LoadFromFile("strip.png", 0, true, false, false, false, 0, 0, true));
  EXPECT_EQ(1, sprite.number);
  EXPECT_EQ(10, sprite.width);
  // More frames than columns: one column each, not millions of empty frames.
  ASSERT_TRUE(sprite.LoadFromFile("strip.png", 1000000, true, false, false, false, 0, 0, true));
  EXPECT_EQ(10, sprite.number);
  EXPECT_EQ(1, sprite.width);
}

TEST_F(SpriteImagesTest, MissingAndUndecodableFilesLeaveTheSpriteAsItWas) {
  WritePng(root_ / "game" / "ok.png", 8, 8);
  CSprite sprite;
  ASSERT_TRUE(sprite.LoadFromFile("ok.png", 1, true, false, false, false, 0, 0, true));
  WriteFileBytes(root_ / "game" / "picture.bmp", std::string("BM") + std::string(60, '\0'));
  EXPECT_FALSE(sprite.LoadFromFile("picture.bmp", 1, true, false, false, false, 0, 0, true));
  EXPECT_FALSE(sprite.LoadFromFile("missing.png", 1, true, false, false, false, 0, 0, true));
  EXPECT_FALSE(sprite.LoadFromFile("../outside.png", 1, true, false, false, false, 0, 0, true));
  EXPECT_EQ(1, sprite.number);
  EXPECT_EQ(8, sprite.width);
}

TEST_F(SpriteImagesTest, SpriteFromASurfaceKeepsItsPixels) {
  const int32_t surface = Surface_Create(16, 8, -1);
  ASSERT_TRUE(Surface_SetTarget(0, surface));
  DrawClearAlpha(0x204060, 0.5f);
  SetDrawColour(0x0000FF);
  DrawRectangle(8, 0, 16, 8, false);
  Surface_ResetTarget();
  uint8_t* bytes = Surface_GetPixels(surface, 0, 0, 16, 8);
  ASSERT_NE(nullptr, bytes);
  BitmapLoader loader(reinterpret_cast<const uint32_t*>(bytes), 16, 8);
  TBitmap* bitmap = loader.GetBitmap(0);
  CSprite sprite;
  sprite.CreateFromBitmap(bitmap, false, false, false, false, 3, 4, true);
  delete bitmap;
  ASSERT_EQ(1, sprite.number);
  EXPECT_EQ(16, sprite.width);
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 16; ++x)
      ASSERT_EQ(reinterpret_cast<const uint32_t*>(bytes)[y * 16 + x], FramePixel(sprite, 0, x, y)) << x << "," << y;
  MEM_FREE(bytes);
}

TEST_F(SpriteImagesTest, AddedAndMergedFramesTakeTheSpritesSize) {
  CSprite sprite;
  TBitmap* small = SolidBitmap(32, 32, 0xFF0000FFu);
  sprite.CreateFromBitmap(small, true, false, false, false, 0, 0, true);
  TBitmap* large = SolidBitmap(64, 64, 0xFF00FF00u);
  sprite.AddFrameFromBitmap(large, false, false, true);
  ASSERT_EQ(2, sprite.number);
  EXPECT_EQ(32, sprite.bitmaps[1].width);
  EXPECT_EQ(0xFF00FF00u, FramePixel(sprite, 1, 31, 31));
  EXPECT_EQ(0xFF0000FFu, FramePixel(sprite, 0, 0, 0));

  CSprite other;
  other.CreateFromBitmap(large, true, false, false, false, 0, 0, true);
  sprite.Merge(&other);
  EXPECT_EQ(3, sprite.number);
  EXPECT_EQ(32, sprite.bitmaps[2].height);

  CSprite empty;
  errors.Clear();
  empty.Merge(&other);
  EXPECT_EQ("sprite_merge() requires the destination sprite to have been duplicated", errors.Message());
  delete small;
  delete large;
}

TEST_F(SpriteImagesTest, AlphaFromABlackSpriteMakesFramesTransparent) {
  TBitmap* red = SolidBitmap(8, 8, 0xFF0000FFu);
  TBitmap* black = SolidBitmap(4, 4, 0xFF000000u);
  TBitmap* grey = SolidBitmap(8, 8, 0xFF606060u);
  CSprite sprite, dark, mid;
  sprite.CreateFromBitmap(red, true, false, false, false, 0, 0, true);
  dark.CreateFromBitmap(black, true, false, false, false, 0, 0, true);
  mid.CreateFromBitmap(grey, true, false, false, false, 0, 0, true);
  sprite.SetAlphaFromSprite(&mid);
  EXPECT_EQ(0x600000FFu, FramePixel(sprite, 0, 5, 5));
  sprite.SetAlphaFromSprite(&dark);
  EXPECT_EQ(0x000000FFu, FramePixel(sprite, 0, 1, 1));
  EXPECT_EQ(0x600000FFu, FramePixel(sprite, 0, 6, 6));  // outside the smaller source
  delete red;
  delete black;
  delete grey;
}

}  // namespace

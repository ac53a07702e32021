// Drawing of background, sprite and legacy tile elements into a 64 x 64
// target, read back pixel by pixel.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/Platform/MemoryManager.h"
#include "runtime/Room/Layer.h"
#include "runtime/Room/LayerElementDraw.h"
#include "runtime/Room/Room.h"
#include "runtime/Sprite/Sprite.h"
#include "tests/unit/RuntimeDeviceSupport.h"

namespace {

constexpr int32_t kSprite = 0;
constexpr uint32_t kRed = 0xFF0000FFu;    // 0xAABBGGRR
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlack = 0xFF000000u;

class LayerElementDrawTest : public RuntimeDeviceTest {
 protected:
  void SetUp() override {
    RuntimeDeviceTest::SetUp();
    if (IsSkipped()) return;

    // An 8 x 8 sprite: the left half red, the right half green.
    std::vector<uint8_t> pixels(8 * 8 * 4);
    for (int32_t i = 0; i < 64; ++i) {
      const bool left = i % 8 < 4;
      pixels[size_t(i) * 4 + 0] = left ? 255 : 0;
      pixels[size_t(i) * 4 + 1] = left ? 0 : 255;
      pixels[size_t(i) * 4 + 3] = 255;
    }
    sprite_ = new CSprite();
    sprite_->textures = static_cast<int32_t*>(MEM_ALLOC(sizeof(int32_t), true));
    sprite_->textures[0] = TexturePage_CreateFromPixels(8, 8, pixels.data(), pixels.size());
    sprite_->texture_count = 1;
    sprite_->number = 1;
    sprite_->width = sprite_->height = 8;
    sprite_->xoffset = sprite_->yoffset = 4;  // drawing tiles and regions ignores it
    AddSprite(kSprite, sprite_);
    layer_.x = 8.0f;
  }
  void TearDown() override {
    ClearSprites();
    delete sprite_;
    RuntimeDeviceTest::TearDown();
  }

  uint32_t At(const std::vector<uint32_t>& pixels, int32_t x, int32_t y) const { return pixels[size_t(y * kSize + x)]; }

  LayerViewArea WholeTarget() const { return {0, 0, kSize, kSize}; }

  CSprite* sprite_ = nullptr;
  CLayer layer_;
};

TEST_F(LayerElementDrawTest, ABackgroundWithoutASpriteFillsTheTargetWithItsColour) {
  CLayerBackgroundElement element;
  BackgroundElementInfo info;
  info.sprite = -1;
  info.blend = 0x00FF00;  // green, in the 0xBBGGRR layout
  element.info = &info;
  DrawBackgroundElement(WholeTarget(), layer_, element, nullptr);
  const std::vector<uint32_t> pixels = ReadTarget();
  EXPECT_EQ(At(pixels, 0, 0), kGreen);
  EXPECT_EQ(At(pixels, 63, 63), kGreen);
  info.visible = false;
  Clear(kBlack);
  DrawBackgroundElement(WholeTarget(), layer_, element, nullptr);
  EXPECT_EQ(At(ReadTarget(), 30, 30), kBlack);
  element.info = nullptr;
}

TEST_F(LayerElementDrawTest, ATiledBackgroundRepeatsFromTheLayerCorner) {
  CLayerBackgroundElement element;
  BackgroundElementInfo info;
  info.sprite = kSprite;
  info.htiled = true;
  info.blend = 0xFFFFFF;
  element.info = &info;
  DrawBackgroundElement(WholeTarget(), layer_, element, nullptr);
  const std::vector<uint32_t> pixels = ReadTarget();
  EXPECT_EQ(At(pixels, 8, 2), kRed) << "the layer's corner, not the sprite's origin";
  EXPECT_EQ(At(pixels, 13, 2), kGreen);
  EXPECT_EQ(At(pixels, 1, 2), kRed) << "repeated to the left of the layer";
  EXPECT_EQ(At(pixels, 5, 2), kGreen);
  EXPECT_EQ(At(pixels, 57, 2), kRed);
  EXPECT_EQ(At(pixels, 8, 20), kBlack) << "not tiled downwards";
  element.info = nullptr;
}

TEST_F(LayerElementDrawTest, SpriteAndTileElementsDrawAtTheLayerOffset) {
  CLayerSpriteElement sprite;
  sprite.sprite = kSprite;
  sprite.x = 20.0f;
  sprite.y = 20.0f;
  sprite.xscale = 2.0f;
  DrawSpriteElement(layer_, sprite);
  CLayerTileElement tile;
  tile.sprite = kSprite;
  tile.x = 40.0f;
  tile.y = 40.0f;
  tile.left = 4;  // the green half only
  tile.width = 4;
  tile.height = 8;
  DrawLegacyTileElement(WholeTarget(), layer_, tile);
  const std::vector<uint32_t> pixels = ReadTarget();
  // The sprite's origin (4, 4) counts for sprite elements: its frame spans
  // x 28 - 8 .. 28 + 8 at twice the width.
  EXPECT_EQ(At(pixels, 21, 18), kRed);
  EXPECT_EQ(At(pixels, 34, 18), kGreen);
  EXPECT_EQ(At(pixels, 49, 41), kGreen);
  EXPECT_EQ(At(pixels, 53, 41), kBlack) << "the region is 4 pixels wide";
  tile.visible = false;
  Clear(kBlack);
  DrawLegacyTileElement(WholeTarget(), layer_, tile);
  EXPECT_EQ(At(ReadTarget(), 49, 41), kBlack);
}

}  // namespace

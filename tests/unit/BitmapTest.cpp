// Bitmaps: bitmap files read into TBitmaps, decoded pixels handed out by
// BitmapLoader, and the pixel operations of CBitmap32.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "runtime/Graphics/Graphics_Bitmap32.h"
#include "runtime/Platform/TBitmap.h"
#include "runtime/Support/Stream.h"

namespace {

constexpr uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

std::unique_ptr<CBitmap32> FromPixels(int32_t w, int32_t h, const std::vector<uint32_t>& pixels) {
  BitmapLoader loader(pixels.data(), w, h);
  std::unique_ptr<TBitmap> bitmap(loader.GetBitmap(0));
  return std::unique_ptr<CBitmap32>(CBitmap32::FromTBitmapWithAlpha(bitmap.get(), false, false));
}

std::vector<uint32_t> PixelsOf(const CBitmap32& b) {
  return std::vector<uint32_t>(b.Pixels(), b.Pixels() + size_t(b.GetWidth()) * b.GetHeight());
}

// A bitmap file as bytes: the 14-byte file header, the 40-byte information
// header, an optional palette, then bottom-up rows padded to four bytes.
std::vector<uint8_t> BitmapFile(int32_t width, int32_t height, uint16_t bits, const std::vector<uint8_t>& palette,
                                const std::vector<uint8_t>& rows) {
  std::vector<uint8_t> f;
  auto u16 = [&](uint16_t v) { f.insert(f.end(), {uint8_t(v), uint8_t(v >> 8)}); };
  auto u32 = [&](uint32_t v) { f.insert(f.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); };
  const uint32_t dataOffset = 54 + uint32_t(palette.size());
  f.insert(f.end(), {'B', 'M'});
  u32(dataOffset + uint32_t(rows.size()));
  u32(0);
  u32(dataOffset);
  u32(40);
  u32(uint32_t(width));
  u32(uint32_t(height));
  u16(1);
  u16(bits);
  u32(0);
  u32(uint32_t(rows.size()));
  u32(2835);
  u32(2835);
  u32(uint32_t(palette.size() / 4));
  u32(0);
  f.insert(f.end(), palette.begin(), palette.end());
  f.insert(f.end(), rows.begin(), rows.end());
  return f;
}

bool LoadFile(TBitmap& bitmap, std::vector<uint8_t> bytes) {
  CStream stream;
  auto* block = static_cast<uint8_t*>(std::malloc(bytes.size()));
  std::memcpy(block, bytes.data(), bytes.size());
  stream.Attach(block, int64_t(bytes.size()));
  stream.SetBorrowed(true);
  const bool ok = bitmap.LoadFromStream(&stream);
  std::free(block);
  return ok;
}

TEST(BitmapTest, EightBitFileBecomesThirtyTwoBitThroughItsPaletteTopRowFirst) {
  // Palette entries are blue, green, red, reserved; 3-pixel rows pad to 4.
  const std::vector<uint8_t> palette = {30, 20, 10, 0, 0, 0, 255, 0};
  const std::vector<uint8_t> rows = {0, 1, 0, 0xEE,   // bottom row
                                     1, 1, 7, 0xEE};  // top row; index 7 is past the palette
  TBitmap bitmap;
  ASSERT_TRUE(LoadFile(bitmap, BitmapFile(3, 2, 8, palette, rows)));
  EXPECT_EQ(BITMAP_32BIT, bitmap.GetFormat());
  EXPECT_EQ(3, bitmap.GetWidth());
  EXPECT_EQ(2, bitmap.GetHeight());
  std::unique_ptr<CBitmap32> b(CBitmap32::FromTBitmapWithAlpha(&bitmap, false, false));
  const std::vector<uint32_t> expected = {Rgba(255, 0, 0, 255), Rgba(255, 0, 0, 255), Rgba(0, 0, 0, 255),
                                          Rgba(10, 20, 30, 255), Rgba(255, 0, 0, 255), Rgba(10, 20, 30, 255)};
  EXPECT_EQ(expected, PixelsOf(*b));
}

TEST(BitmapTest, TwentyFourBitFileKeepsBlueFirstAndConvertsToTheColourItShows) {
  const std::vector<uint8_t> rows = {1, 2, 3, 4, 5, 6, 0, 0};  // two pixels, padded to 8
  TBitmap bitmap;
  ASSERT_TRUE(LoadFile(bitmap, BitmapFile(2, 1, 24, {}, rows)));
  EXPECT_EQ(BITMAP_24BIT, bitmap.GetFormat());
  EXPECT_EQ(6, bitmap.Stride());
  std::unique_ptr<CBitmap32> b(CBitmap32::FromTBitmap(&bitmap, false, false));
  EXPECT_EQ((std::vector<uint32_t>{Rgba(3, 2, 1, 255), Rgba(6, 5, 4, 255)}), PixelsOf(*b));
  std::unique_ptr<CBitmap32> none(CBitmap32::FromTBitmapWithAlpha(&bitmap, false, false));
  EXPECT_FALSE(none->IsValid());
}

TEST(BitmapTest, DamagedBitmapFilesAreRefused) {
  const std::vector<uint8_t> good = BitmapFile(2, 2, 24, {}, std::vector<uint8_t>(16, 9));
  std::vector<uint8_t> shortRows = good;
  shortRows.resize(good.size() - 3);
  std::vector<uint8_t> wrongSignature = good;
  wrongSignature[0] = 'X';
  std::vector<uint8_t> hugeWidth = good;
  hugeWidth[18] = hugeWidth[19] = hugeWidth[20] = 0xFF;
  std::vector<uint8_t> compressed = good;
  compressed[30] = 1;
  for (const auto& bytes : {shortRows, wrongSignature, hugeWidth, compressed, std::vector<uint8_t>{'B', 'M'}}) {
    TBitmap bitmap;
    EXPECT_FALSE(LoadFile(bitmap, bytes));
    EXPECT_EQ(nullptr, bitmap.Rows());
  }
}

TEST(BitmapTest, LoaderHandsOutCopiesOfItsOneFrame) {
  const std::vector<uint32_t> pixels = {1, 2, 3, 4, 5, 6};
  std::unique_ptr<BitmapLoader> loader(BitmapLoader_Create(pixels.data(), 3, 2));
  EXPECT_EQ(1, loader->GetFrameCount());
  EXPECT_EQ(nullptr, loader->GetBitmap(1));
  std::unique_ptr<TBitmap> a(loader->GetBitmap(0)), b(loader->GetBitmap(0));
  ASSERT_NE(a->Rows(), b->Rows());
  EXPECT_EQ(3, a->GetWidth());
  EXPECT_EQ(2, a->GetHeight());
  EXPECT_EQ(0, std::memcmp(a->Rows(), pixels.data(), 24));
  TBitmap assigned;
  assigned.Assign(a.get());
  EXPECT_EQ(0, std::memcmp(assigned.Rows(), pixels.data(), 24));
  EXPECT_NE(assigned.Rows(), a->Rows());
}

TEST(BitmapTest, ColourBitmapIsAtLeastOnePixelAndShowsTheColourAsGiven) {
  CBitmap32 b(0, -5, 0x123456);
  ASSERT_TRUE(b.IsValid());
  EXPECT_EQ(1, b.GetWidth());
  EXPECT_EQ(1, b.GetHeight());
  EXPECT_EQ(0xFF123456u, b.Pixel(0, 0));
}

TEST(BitmapTest, Gradients) {
  const uint32_t black = 0x000000, white = 0xFFFFFF;
  struct Case {
    const char* name;
    int32_t w, h, kind;
    uint32_t c1, c2;
    std::vector<uint32_t> expected;
  } cases[] = {
      // Row 1 is the mean of 0x01 and 0x02 per channel: 1.5 rounds to even 2.
      {"vertical", 1, 2, GRADIENT_VERTICAL, 0x010101, 0x020202, {0xFF010101, 0xFF020202}},
      {"horizontal", 4, 1, GRADIENT_HORIZONTAL, black, 0x0000FC, {0xFF000000, 0xFF00003F, 0xFF00007E, 0xFF0000BD}},
      {"double horizontal", 4, 1, GRADIENT_DOUBLE_HORIZONTAL, black, white,
       {0xFF000000, 0xFF808080, 0xFF808080, 0xFF000000}},
      {"rectangle", 3, 3, GRADIENT_RECTANGLE, black, 0x0000FF,
       {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF0000AA, 0xFF000000, 0xFF000000, 0xFF000000,
        0xFF000000}},
      {"unknown kind", 2, 1, 9, white, white, {0xFF000000, 0xFF000000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CBitmap32> b(CBitmap32::CreateGradient(c.w, c.h, c.c1, c.c2, c.kind));
    EXPECT_EQ(c.expected, PixelsOf(*b));
  }
}

TEST(BitmapTest, EllipseGradientRunsFromTheEdgeColourToTheCentre) {
  std::unique_ptr<CBitmap32> b(CBitmap32::CreateGradient(9, 9, 0x000000, 0x0000FF, GRADIENT_ELLIPSE));
  EXPECT_EQ(0xFF000000u, b->Pixel(0, 0));   // outside every ring
  EXPECT_EQ(0xFF000000u, b->Pixel(4, 0));   // ring 0
  EXPECT_EQ(0xFF000000u, b->Pixel(4, 1));   // inside ring 0's ellipse only
  EXPECT_EQ(0xFF000039u, b->Pixel(4, 2));   // ring 1: 255 × 1 / 4.5
  EXPECT_EQ(0xFF0000AAu, b->Pixel(4, 4));   // ring 3 (ring 4 holds no pixel): 255 × 3 / 4.5
}

TEST(BitmapTest, EllipseGradientEqualsPaintingEveryRingInTurn) {
  for (auto [w, h] : {std::pair{13, 7}, std::pair{6, 11}, std::pair{2, 2}, std::pair{1, 5}}) {
    std::vector<uint32_t> painted(size_t(w) * h, 0xFF000000 | 0x102030);
    const double half = std::min(w, h) / 2.0;
    for (int g = 0; g < half; ++g)
      for (int y = g; y < h - g; ++y)
        for (int x = g; x < w - g; ++x) {
          const double rx = (w - 2.0 * g) / 2, ry = (h - 2.0 * g) / 2, dx = x - w / 2.0, dy = y - h / 2.0;
          if (dx * dx / (rx * rx) + dy * dy / (ry * ry) <= 1)
            painted[size_t(y) * w + x] = 0xFF000000 | Colour_Lerp(0x102030, 0xF0E0D0, g / half);
        }
    std::unique_ptr<CBitmap32> b(CBitmap32::CreateGradient(w, h, 0x102030, 0xF0E0D0, GRADIENT_ELLIPSE));
    EXPECT_EQ(painted, PixelsOf(*b)) << w << " x " << h;
  }
}

TEST(BitmapTest, RemoveBackgroundClearsTheKeyColourAndBleedsTheNeighbourColour) {
  const uint32_t W = Rgba(255, 255, 255, 255), R = Rgba(200, 0, 0, 255);
  std::unique_ptr<CBitmap32> b = FromPixels(3, 2, {W, R, W, W, W, W});
  b->RemoveBackground();
  // Cleared pixels next to the red one take its colour, alpha staying 0;
  // the pixels below take what their left or upper neighbour offers.
  const std::vector<uint32_t> expected = {R & 0xFFFFFF, R, R & 0xFFFFFF, 0xFFFFFF, R & 0xFFFFFF, 0xFFFFFF};
  EXPECT_EQ(expected, PixelsOf(*b));
}

TEST(BitmapTest, OpaqueConversionDropsAlphaAndTheAlphaFormKeepsIt) {
  const std::vector<uint32_t> pixels = {Rgba(1, 2, 3, 0), Rgba(4, 5, 6, 128)};
  BitmapLoader loader(pixels.data(), 2, 1);
  std::unique_ptr<TBitmap> bitmap(loader.GetBitmap(0));
  std::unique_ptr<CBitmap32> opaque(CBitmap32::FromTBitmapKeepingAlpha(bitmap.get(), false, false, false));
  std::unique_ptr<CBitmap32> kept(CBitmap32::FromTBitmapKeepingAlpha(bitmap.get(), false, false, true));
  EXPECT_EQ((std::vector<uint32_t>{Rgba(1, 2, 3, 255), Rgba(4, 5, 6, 255)}), PixelsOf(*opaque));
  EXPECT_EQ(pixels, PixelsOf(*kept));
}

TEST(BitmapTest, SmoothEdgesLowersTheNeighboursOfATransparentPixel) {
  std::vector<uint32_t> pixels(9, 0xFFFFFFFF);
  pixels[4] = 0x00FFFFFF;
  std::unique_ptr<CBitmap32> b = FromPixels(3, 3, pixels);
  b->SmoothEdges();
  for (int i = 0; i < 9; ++i) EXPECT_EQ(i == 4 ? 0x00u : 0xDFu, PixelsOf(*b)[i] >> 24) << i;
}

TEST(BitmapTest, ResizeRegionAndBounds) {
  std::vector<uint32_t> pixels(16);
  for (uint32_t i = 0; i < 16; ++i) pixels[i] = 0xFF000000 | i;
  std::unique_ptr<CBitmap32> b = FromPixels(4, 4, pixels);
  std::unique_ptr<CBitmap32> part(CBitmap32::FromRegion(b.get(), 1, 2, 3, 2));
  EXPECT_EQ((std::vector<uint32_t>{0xFF000009, 0xFF00000A, 0xFF00000B, 0xFF00000D, 0xFF00000E, 0xFF00000F}),
            PixelsOf(*part));
  std::unique_ptr<CBitmap32> outside(CBitmap32::FromRegion(b.get(), 2, 2, 3, 1));
  EXPECT_FALSE(outside->IsValid());
  b->Resize(2, 2);
  EXPECT_EQ((std::vector<uint32_t>{0xFF000000, 0xFF000002, 0xFF000008, 0xFF00000A}), PixelsOf(*b));

  std::vector<uint32_t> sparse(20, 0);
  sparse[1 * 5 + 3] = sparse[3 * 5 + 1] = 0xFF000000;
  OpaqueBounds box = FromPixels(5, 4, sparse)->GetOpaqueBounds();
  EXPECT_EQ(1, box.left);
  EXPECT_EQ(1, box.top);
  EXPECT_EQ(3, box.right);
  EXPECT_EQ(3, box.bottom);
  box = FromPixels(2, 2, std::vector<uint32_t>(4, 0))->GetOpaqueBounds();
  EXPECT_EQ(0, box.left + box.top + box.right + box.bottom);
}

TEST(BitmapTest, AlphaFromLuminanceLimitsAlphaOverTheSharedArea) {
  std::unique_ptr<CBitmap32> b = FromPixels(2, 1, {Rgba(9, 9, 9, 255), Rgba(9, 9, 9, 10)});
  std::unique_ptr<CBitmap32> mask = FromPixels(1, 1, {Rgba(30, 60, 91, 255)});
  b->AlphaFromLuminance(mask.get());
  EXPECT_EQ((std::vector<uint32_t>{Rgba(9, 9, 9, 60), Rgba(9, 9, 9, 10)}), PixelsOf(*b));
  std::unique_ptr<TBitmap> back(b->ToTBitmap());
  EXPECT_EQ(BITMAP_32BIT, back->GetFormat());
  EXPECT_EQ(0, std::memcmp(back->Rows(), b->Pixels(), 8));
}

}  // namespace

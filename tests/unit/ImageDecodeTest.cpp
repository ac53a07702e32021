// PNG, JPEG and GIF decoding from memory: colour types and bit depths come
// out as 32-bit red, green, blue, alpha pixels; transparency survives;
// corrupt data fails without harm.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/Graphics_API/JPEG_Main.h"
#include "runtime/Graphics_API/ReadPNG.h"
#include "runtime/Platform/MemoryManager.h"
#include "tests/fuzz/ImageDecodeFuzz.h"
#include "tests/unit/ImageEncodeTestSupport.h"

using namespace imagefixtures;

namespace {

struct Decoded {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;  // empty when the decode failed
};

// Runs one decode (a call taking the two size outputs) and keeps a copy.
template <typename Decode>
Decoded Keep(Decode decode) {
  Decoded d;
  uint32_t* pixels = decode(&d.width, &d.height);
  if (pixels) {
    d.pixels.assign(pixels, pixels + size_t(d.width) * d.height);
    MEM_FREE(pixels);
  }
  return d;
}

Decoded Png(const std::vector<uint8_t>& file, bool reduce = false) {
  return Keep([&](int32_t* w, int32_t* h) { return ReadPNG_Decode(file.data(), file.size(), w, h, reduce); });
}

constexpr uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

struct PngCase {
  const char* name;
  PngSpec spec;
  std::vector<uint32_t> expected;
};

std::vector<PngCase> PngCases() {
  std::vector<PngCase> cases;
  {
    PngSpec s;  // palette with a transparency chunk: entry 1 is half transparent
    s.width = 3;
    s.colourType = PNG_COLOR_TYPE_PALETTE;
    s.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    s.paletteAlpha = {255, 128};
    s.rows = {0, 1, 2};
    cases.push_back({"palette with tRNS", s, {Rgba(255, 0, 0, 255), Rgba(0, 255, 0, 128), Rgba(0, 0, 255, 255)}});
    s.paletteAlpha.clear();
    cases.push_back({"palette without tRNS", s, {Rgba(255, 0, 0, 255), Rgba(0, 255, 0, 255), Rgba(0, 0, 255, 255)}});
  }
  {
    PngSpec s;  // 2-bit palette: four pixels in one byte
    s.width = 4;
    s.colourType = PNG_COLOR_TYPE_PALETTE;
    s.bitDepth = 2;
    s.palette = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    s.rows = {0b00011011};
    cases.push_back({"2-bit palette", s,
                     {Rgba(1, 2, 3, 255), Rgba(4, 5, 6, 255), Rgba(7, 8, 9, 255), Rgba(10, 11, 12, 255)}});
  }
  {
    PngSpec s;  // 1-bit grey
    s.width = 2;
    s.colourType = PNG_COLOR_TYPE_GRAY;
    s.bitDepth = 1;
    s.rows = {0b10000000};
    cases.push_back({"1-bit grey", s, {Rgba(255, 255, 255, 255), Rgba(0, 0, 0, 255)}});
  }
  {
    PngSpec s;  // 8-bit grey whose value 7 is transparent
    s.width = 2;
    s.colourType = PNG_COLOR_TYPE_GRAY;
    s.rows = {7, 200};
    s.greyTransparent = true;
    s.greyTransparentValue = 7;
    cases.push_back({"grey with tRNS", s, {Rgba(7, 7, 7, 0), Rgba(200, 200, 200, 255)}});
  }
  {
    PngSpec s;
    s.colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
    s.rows = {90, 30};
    cases.push_back({"grey and alpha", s, {Rgba(90, 90, 90, 30)}});
  }
  {
    PngSpec s;  // 16-bit RGB: the high byte of each sample survives
    s.colourType = PNG_COLOR_TYPE_RGB;
    s.bitDepth = 16;
    s.rows = {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00};
    cases.push_back({"16-bit RGB", s, {Rgba(0x12, 0xAB, 0xFF, 255)}});
  }
  {
    PngSpec s;
    s.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    s.bitDepth = 16;
    s.rows = {0x80, 0, 0x40, 0, 0x20, 0, 0x10, 0};
    cases.push_back({"16-bit RGBA", s, {Rgba(0x80, 0x40, 0x20, 0x10)}});
  }
  return cases;
}

TEST(ImageDecodeTest, EveryPngColourTypeAndDepthGivesRgbaBytes) {
  for (const PngCase& c : PngCases()) {
    SCOPED_TRACE(c.name);
    const Decoded d = Png(EncodePng(c.spec));
    ASSERT_EQ(int32_t(c.spec.width), d.width);
    ASSERT_EQ(int32_t(c.spec.height), d.height);
    EXPECT_EQ(c.expected, d.pixels);
  }
}

TEST(ImageDecodeTest, EachPngDecodeReturnsItsOwnImage) {
  PngSpec red;
  red.colourType = PNG_COLOR_TYPE_RGB;
  red.rows = {255, 0, 0};
  PngSpec blue = red;
  blue.width = 2;
  blue.rows = {0, 0, 255, 0, 0, 255};
  const std::vector<uint8_t> a = EncodePng(red), b = EncodePng(blue);
  int32_t w1, h1, w2, h2;
  uint32_t* first = ReadPNG_Decode(a.data(), a.size(), &w1, &h1, false);
  uint32_t* second = ReadPNG_Decode(b.data(), b.size(), &w2, &h2, false);
  ASSERT_NE(first, second);
  EXPECT_EQ(1, w1);
  EXPECT_EQ(2, w2);
  EXPECT_EQ(Rgba(255, 0, 0, 255), first[0]);
  EXPECT_EQ(Rgba(0, 0, 255, 255), second[1]);
  ReadPNG_Free(first);
  ReadPNG_Free(second);
}

TEST(ImageDecodeTest, ReduceHalvesWhileTheTextureScaleAllows) {
  PngSpec s;
  s.width = 256;
  s.height = 100;
  s.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
  s.rows.assign(size_t(256) * 100 * 4, 0);
  // The top-left 4 x 4 block: bytes 0, 10, 20 and 30 in its four 2 x 2 quarters.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) std::memset(&s.rows[(size_t(y) * 256 + x) * 4], (y / 2 * 2 + x / 2) * 10, 4);
  const std::vector<uint8_t> file = EncodePng(s);
  TextureGlobalScale = 4;
  const Decoded reduced = Png(file, true);
  const Decoded whole = Png(file, false);
  TextureGlobalScale = 1;
  EXPECT_EQ(64, reduced.width);
  EXPECT_EQ(25, reduced.height);
  EXPECT_EQ(0x0F0F0F0Fu, reduced.pixels[0]);  // (0 + 10 + 20 + 30) / 4, truncated
  EXPECT_EQ(256, whole.width);
}

TEST(ImageDecodeTest, NonPngDataFailsWithSizeMinusOne) {
  const uint8_t junk[] = "definitely not an image";
  int32_t w = 5, h = 5;
  EXPECT_EQ(nullptr, ReadPNG_Decode(junk, sizeof junk, &w, &h, false));
  EXPECT_EQ(-1, w);
  EXPECT_EQ(-1, h);
  EXPECT_FALSE(ReadPNG_GetSize(junk, sizeof junk, &w, &h));
}

TEST(ImageDecodeTest, PngSizeComesFromTheHeaderAlone) {
  PngSpec s;
  s.width = 7;
  s.height = 3;
  s.colourType = PNG_COLOR_TYPE_GRAY;
  s.rows.assign(21, 0);
  std::vector<uint8_t> file = EncodePng(s);
  file.resize(file.size() - 16);  // the header survives, the end of the pixel data does not
  int32_t w = 0, h = 0;
  ASSERT_TRUE(ReadPNG_GetSize(file.data(), file.size(), &w, &h));
  EXPECT_EQ(7, w);
  EXPECT_EQ(3, h);
  EXPECT_TRUE(Png(file).pixels.empty());
}

TEST(ImageDecodeTest, GreyJpegGivesEqualChannelsAndColourJpegKeepsItsColour) {
  const std::vector<uint8_t> grey = EncodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 100));
  Decoded g = Keep([&](int32_t* w, int32_t* h) { return DecodeJPEG(grey.data(), grey.size(), w, h); });
  ASSERT_EQ(8, g.width);
  ASSERT_EQ(64u, g.pixels.size());
  for (uint32_t p : g.pixels) {
    const uint8_t r = p & 0xFF;
    EXPECT_EQ(Rgba(r, r, r, 255), p);
    EXPECT_NEAR(100, r, 2);
  }
  std::vector<uint8_t> samples;
  for (int i = 0; i < 64; ++i) samples.insert(samples.end(), {200, 40, 10});
  const std::vector<uint8_t> colour = EncodeJpeg(8, 8, 3, samples);
  Decoded c = Keep([&](int32_t* w, int32_t* h) { return DecodeJPEG(colour.data(), colour.size(), w, h); });
  ASSERT_EQ(64u, c.pixels.size());
  EXPECT_NEAR(200, int(c.pixels[27] & 0xFF), 4);
  EXPECT_NEAR(40, int(c.pixels[27] >> 8 & 0xFF), 4);
  EXPECT_NEAR(10, int(c.pixels[27] >> 16 & 0xFF), 4);
  EXPECT_EQ(0xFFu, c.pixels[27] >> 24);
}

TEST(ImageDecodeTest, CorruptJpegFailsAndTheProcessGoesOn) {
  std::vector<uint8_t> file = EncodeJpeg(16, 16, 1, std::vector<uint8_t>(256, 50));
  // Wreck the frame header (SOF0) so that the library refuses the image.
  for (size_t i = 0; i + 1 < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] == 0xC0) {
      file[i + 5] = 0;  // height 0
      file[i + 6] = 0;
      file[i + 7] = 0;  // width 0
      file[i + 8] = 0;
      break;
    }
  int32_t w = 0, h = 0;
  EXPECT_EQ(nullptr, DecodeJPEG(file.data(), file.size(), &w, &h));
  const uint8_t onlyMarker[] = {0xFF, 0xD8, 0xFF};
  EXPECT_EQ(nullptr, DecodeJPEG(onlyMarker, sizeof onlyMarker, &w, &h));
}

GifSpec FourColourGif() {
  GifSpec s;
  s.screenWidth = s.width = 3;
  s.screenHeight = s.height = 2;
  s.colours = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}};
  s.indices = {0, 1, 0, 2, 0, 3};
  return s;
}

TEST(ImageDecodeTest, GifTransparentIndexGivesAlphaZeroExactlyThere) {
  GifSpec s = FourColourGif();
  s.transparentIndex = 0;
  const std::vector<uint8_t> file = EncodeGif(s);
  Decoded d = Keep([&](int32_t* w, int32_t* h) { return DecodeGIF(file.data(), file.size(), w, h); });
  ASSERT_EQ(3, d.width);
  ASSERT_EQ(2, d.height);
  const std::vector<uint32_t> expected = {Rgba(10, 20, 30, 0),  Rgba(40, 50, 60, 255),    Rgba(10, 20, 30, 0),
                                          Rgba(70, 80, 90, 255), Rgba(10, 20, 30, 0), Rgba(100, 110, 120, 255)};
  EXPECT_EQ(expected, d.pixels);
}

TEST(ImageDecodeTest, GifImageSmallerThanItsScreenIsPlacedAndTheRestStaysClear) {
  GifSpec s = FourColourGif();
  s.screenWidth = 4;
  s.screenHeight = 3;
  s.left = 1;
  s.top = 1;
  s.width = 2;
  s.height = 1;
  s.indices = {1, 3};
  const std::vector<uint8_t> file = EncodeGif(s);
  Decoded d = Keep([&](int32_t* w, int32_t* h) { return DecodeGIF(file.data(), file.size(), w, h); });
  ASSERT_EQ(12u, d.pixels.size());
  EXPECT_EQ(Rgba(40, 50, 60, 255), d.pixels[5]);
  EXPECT_EQ(Rgba(100, 110, 120, 255), d.pixels[6]);
  for (size_t i : {0u, 4u, 7u, 11u}) EXPECT_EQ(0u, d.pixels[i]);
}

TEST(ImageDecodeTest, GifIndexOutsideTheColourTableLeavesThePixelClear) {
  // A two-colour table, and a pixel index of 3 patched into the image data.
  GifSpec s = FourColourGif();
  s.colours.resize(2);
  s.width = s.screenWidth = 1;
  s.height = s.screenHeight = 1;
  s.indices = {1};
  std::vector<uint8_t> file = EncodeGif(s);
  // Decode once to be sure the fixture is good, then feed an index giflib
  // accepts but the table lacks: the raster's code size allows 0..3.
  Decoded good = Keep([&](int32_t* w, int32_t* h) { return DecodeGIF(file.data(), file.size(), w, h); });
  ASSERT_EQ(Rgba(40, 50, 60, 255), good.pixels.at(0));
  GifSpec wide = FourColourGif();
  wide.width = wide.screenWidth = 1;
  wide.height = wide.screenHeight = 1;
  wide.indices = {3};
  std::vector<uint8_t> patched = EncodeGif(wide);
  // Shrink the global table flag from 4 to 2 entries and drop two entries.
  const size_t tableStart = 13;
  patched[10] = uint8_t((patched[10] & ~0x07) | 0x00);
  patched.erase(patched.begin() + tableStart + 6, patched.begin() + tableStart + 12);
  Decoded d = Keep([&](int32_t* w, int32_t* h) { return DecodeGIF(patched.data(), patched.size(), w, h); });
  ASSERT_EQ(1u, d.pixels.size());
  EXPECT_EQ(0u, d.pixels[0]);
}

TEST(ImageDecodeTest, TruncatedAndJunkInputsNeverHarmTheDecoders) {
  PngSpec png;
  png.width = 5;
  png.height = 4;
  png.colourType = PNG_COLOR_TYPE_PALETTE;
  png.palette = {{1, 2, 3}, {4, 5, 6}};
  png.rows.assign(20, 1);
  std::vector<uint8_t> jpeg = EncodeJpeg(16, 16, 3, std::vector<uint8_t>(768, 77));
  const struct {
    FuzzedDecoder decoder;
    std::vector<uint8_t> file;
  } inputs[] = {{FuzzedDecoder::Png, EncodePng(png)}, {FuzzedDecoder::Jpeg, jpeg},
                {FuzzedDecoder::Gif, EncodeGif(FourColourGif())}};
  for (const auto& input : inputs) {
    for (size_t n = 0; n <= input.file.size(); n += std::max<size_t>(1, input.file.size() / 64))
      EXPECT_TRUE(RunImageDecodeInput(input.decoder, input.file.data(), n)) << n;
    std::vector<uint8_t> flipped = input.file;
    for (size_t i = 8; i < flipped.size(); i += 7) flipped[i] ^= 0x5A;
    EXPECT_TRUE(RunImageDecodeInput(input.decoder, flipped.data(), flipped.size()));
  }
}

}  // namespace

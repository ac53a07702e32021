// The GIF writer: files built from surfaces decode with giflib to the
// frames drawn, with their delays, loop blocks and palettes.
#include <gif_lib.h>

#include <cstring>
#include <string>

#include "runtime/Buffer/Buffer.h"
#include "runtime/Function/Function_Gif.h"
#include "runtime/Graphics/GifWriter.h"
#include "runtime/Graphics/NeuQuant.h"
#include "runtime/Graphics_API/Surface.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/RuntimeDeviceSupport.h"

namespace {

// A decoded GIF from a buffer, closed on destruction.
class DecodedGif {
 public:
  explicit DecodedGif(int32_t buffer) {
    IBuffer* b = GetBufferByIndex(buffer);
    if (b == nullptr) return;
    bytes_.assign(b->data, b->data + b->usedSize);
    int error = 0;
    file_ = DGifOpen(this, Read, &error);
    if (file_ != nullptr && DGifSlurp(file_) != GIF_OK) {
      DGifCloseFile(file_, &error);
      file_ = nullptr;
    }
  }
  ~DecodedGif() {
    int error = 0;
    if (file_ != nullptr) DGifCloseFile(file_, &error);
  }
  GifFileType* operator->() const { return file_; }
  bool ok() const { return file_ != nullptr; }
  std::string Header() const { return std::string(bytes_.begin(), bytes_.begin() + 6); }

  // The colour (red in the low byte) of pixel (x, y) of frame f.
  uint32_t Pixel(int f, int x, int y) const {
    const SavedImage& image = file_->SavedImages[f];
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : file_->SColorMap;
    const GifColorType c = map->Colors[image.RasterBits[y * image.ImageDesc.Width + x]];
    return uint32_t(c.Red) | uint32_t(c.Green) << 8 | uint32_t(c.Blue) << 16;
  }

 private:
  static int Read(GifFileType* file, GifByteType* out, int length) {
    auto* self = static_cast<DecodedGif*>(file->UserData);
    const int n = std::min<int>(length, int(self->bytes_.size() - self->at_));
    std::memcpy(out, self->bytes_.data() + self->at_, size_t(n));
    self->at_ += size_t(n);
    return n;
  }
  std::vector<uint8_t> bytes_;
  size_t at_ = 0;
  GifFileType* file_ = nullptr;
};

class GifWriterTest : public RuntimeDeviceTest {
 protected:
  void TearDown() override {
    while (Surface_StackDepth() > 0) Surface_ResetTarget();
    RuntimeDeviceTest::TearDown();
  }

  static double Call(void (*handler)(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*),
                     std::initializer_list<Arg> args) {
    std::vector<ScriptValue> values;
    for (const Arg& a : args) values.push_back(a.value());
    values.push_back(MakeUndefinedValue());
    CallResult result;
    handler(result.value(), nullptr, nullptr, int32_t(args.size()), values.data());
    return result.Real();
  }

  // A surface of w x h: left half one colour, right half another.
  int32_t TwoColourSurface(int32_t w, int32_t h, uint32_t left, uint32_t right) {
    const int32_t id = Surface_Create(w, h, -1);
    EXPECT_TRUE(Surface_SetTarget(0, id));
    DrawClear(left);
    SetDrawColour(right);
    DrawRectangle(float(w / 2), 0, float(w), float(h), false);
    Batch_Flush();
    Surface_ResetTarget();
    return id;
  }

  ScriptErrorCapture errors;
};

TEST_F(GifWriterTest, FramesDecodeToWhatWasDrawnWithDelaysAndLoopBlocks) {
  const int32_t surface = TwoColourSurface(32, 32, 0x0000FF, 0xFF0000);  // red | blue
  const double slot = Call(F_GifOpen, {32, 32});
  ASSERT_EQ(0.0, slot);
  EXPECT_EQ(0.0, Call(F_GifAddSurface, {slot, surface, 5}));           // quantised
  EXPECT_EQ(0.0, Call(F_GifAddSurface, {slot, surface, 10, 0, 0, 0}));  // fixed palette
  const int32_t buffer = int32_t(Call(F_GifSaveBuffer, {slot}));
  ASSERT_GE(buffer, 0);
  EXPECT_EQ(-1.0, Call(F_GifSaveBuffer, {slot}));  // the slot is empty now

  DecodedGif gif(buffer);
  ASSERT_TRUE(gif.ok());
  EXPECT_EQ("GIF89a", gif.Header());
  EXPECT_EQ(32, gif->SWidth);
  ASSERT_EQ(2, gif->ImageCount);
  EXPECT_NE(nullptr, gif->SavedImages[0].ImageDesc.ColorMap);
  EXPECT_EQ(nullptr, gif->SavedImages[1].ImageDesc.ColorMap);
  const int delays[2] = {5, 10};
  for (int f = 0; f < 2; ++f) {
    GraphicsControlBlock control;
    ASSERT_EQ(GIF_OK, DGifSavedExtensionToGCB(gif.operator->(), f, &control));
    EXPECT_EQ(delays[f], control.DelayTime);
    const SavedImage& image = gif->SavedImages[f];
    bool loops = false;
    for (int e = 0; e < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& block = image.ExtensionBlocks[e];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
        loops = true;
      }
    }
    EXPECT_TRUE(loops) << f;
    // Pure red and blue survive both the quantiser and the 3-3-2 palette
    // within the palette's step.
    const uint32_t left = gif.Pixel(f, 4, 16), right = gif.Pixel(f, 28, 16);
    EXPECT_GE(left & 0xFF, 0xD0u) << f;
    EXPECT_LE((left >> 16) & 0xFF, 0x20u) << f;
    EXPECT_GE((right >> 16) & 0xFF, 0xD0u) << f;
    EXPECT_LE(right & 0xFF, 0x20u) << f;
  }
  Buffer_Free(buffer);
}

TEST_F(GifWriterTest, WindowBeyondTheSurfaceFillsWithZeroOrTheBackground) {
  const int32_t surface = TwoColourSurface(32, 32, 0xFFFFFF, 0xFFFFFF);
  const double slot = Call(F_GifOpen, {40, 32, 0x00FF00});  // background green
  EXPECT_EQ(0.0, Call(F_GifAddSurface, {slot, surface, 1, 0, 0, 0}));
  EXPECT_EQ(0.0, Call(F_GifAddSurface, {slot, surface, 1, 0, 0, 1}));
  const int32_t buffer = int32_t(Call(F_GifSaveBuffer, {slot}));
  DecodedGif gif(buffer);
  ASSERT_TRUE(gif.ok());
  EXPECT_EQ(Gif_FixedPaletteIndex(0x00FF00), gif->SBackGroundColor);
  EXPECT_EQ(0xC0E0E0u, gif.Pixel(0, 10, 10) & 0xE0E0E0u);  // blue has four levels
  EXPECT_EQ(0x00E000u, gif.Pixel(0, 36, 10) & 0xE0E0E0u);  // fixed palette: the background
  EXPECT_EQ(0x000000u, gif.Pixel(1, 36, 10) & 0xE0E0E0u);  // quantised: colour 0
  Buffer_Free(buffer);
}

TEST_F(GifWriterTest, MisuseAndSmallFrames) {
  EXPECT_EQ(-1.0, Call(F_GifOpen, {32}));
  EXPECT_EQ("gif_open: must specify dimensions for gif", errors.Message());
  EXPECT_EQ(-1.0, Call(F_GifOpen, {65535, 65535}));  // would need gigabytes a frame
  EXPECT_EQ(-1.0, Call(F_GifOpen, {0, 10}));
  EXPECT_EQ(-1.0, Call(F_GifSave, {7, "x.gif"}));
  const int32_t surface = TwoColourSurface(16, 16, 0, 0);
  const double slot = Call(F_GifOpen, {16, 16});
  EXPECT_EQ(-1.0, Call(F_GifAddSurface, {slot, surface + 100, 1}));
  errors.Clear();
  EXPECT_EQ(-1.0, Call(F_GifAddSurface, {slot, surface, 1}));  // 256 pixels: too few to learn
  EXPECT_EQ("Gif too small", errors.Message());
  EXPECT_EQ(0.0, Call(F_GifAddSurface, {slot, surface, 1, 0, 0, 0}));
  const int32_t buffer = int32_t(Call(F_GifSaveBuffer, {slot}));
  DecodedGif gif(buffer);
  ASSERT_TRUE(gif.ok());
  EXPECT_EQ(1, gif->ImageCount);
  EXPECT_EQ(256, gif->SColorMap->ColorCount);
  Buffer_Free(buffer);
}

TEST(NeuQuantTest, LearnsTheColoursOfAPicture) {
  // Four colours in equal parts; each maps to a palette entry within a few
  // steps of itself.
  const uint32_t colours[4] = {0x102030, 0xC08040, 0x40F0A0, 0x808080};
  std::vector<uint32_t> pixels(4000);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = colours[(i / 7) % 4];
  NeuQuant quantiser(pixels.data(), int32_t(pixels.size()), 30);
  quantiser.Run();
  for (uint32_t c : colours) {
    const int32_t c0 = int32_t((c >> 16) & 0xFF), c1 = int32_t((c >> 8) & 0xFF), c2 = int32_t(c & 0xFF);
    const int32_t* e = quantiser.Entry(quantiser.Map(c0, c1, c2));
    EXPECT_LE(std::abs(e[0] - c0) + std::abs(e[1] - c1) + std::abs(e[2] - c2), 12) << std::hex << c;
  }
}

}  // namespace

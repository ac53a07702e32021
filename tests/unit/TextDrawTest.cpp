// Text on the device: plain, turned and gradient-coloured text compared with
// golden images (a small tolerance for rasteriser differences), UTF-8 text
// in Cyrillic and CJK from a font that holds them, and the measured width
// against the drawn pixels. UPDATE_GOLDEN=1 rewrites the images.
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/Graphics/Graphics_Text.h"
#include "runtime/Graphics_API/ReadPNG.h"
#include "runtime/Font/GlyphCache.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Sprite/Sprite.h"
#include "tests/unit/FontTestSupport.h"
#include "tests/unit/RuntimeDeviceSupport.h"

namespace {

class TextDrawTest : public RuntimeDeviceTest {
 protected:
  void SetUp() override {
    RuntimeDeviceTest::SetUp();
    if (IsSkipped()) return;
    savedLayerEra_ = NewDataFormat;
    NewDataFormat = true;
  }
  void TearDown() override {
    Text_ResetState();
    NewDataFormat = savedLayerEra_;
    fonts_.reset();
    RuntimeDeviceTest::TearDown();
  }
  void LoadFont(const char* file, float size, const std::vector<uint32_t>& codes) {
    fonts_ = std::make_unique<fonttest::LoadedFonts>();
    fonts_->Load({fonttest::Bake(file, size, codes, 256)}, {"fnt_test"});
    Text_SetFont(0);
  }

  // Compares the back buffer with the golden image of that name.
  void ExpectGolden(const std::string& name) {
    const std::vector<uint32_t> pixels = ReadTarget();
    const std::string path = std::string(TEST_FIXTURES_DIR) + "/golden/" + name + ".png";
    if (std::getenv("UPDATE_GOLDEN") != nullptr) {
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      png_image out{};
      out.version = PNG_IMAGE_VERSION;
      out.width = out.height = kSize;
      out.format = PNG_FORMAT_RGBA;
      ASSERT_NE(0, png_image_write_to_file(&out, path.c_str(), 0, pixels.data(), 0, nullptr));
    }
    std::vector<uint8_t> file;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      for (int c; (c = std::fgetc(f)) != EOF;) file.push_back(uint8_t(c));
      std::fclose(f);
    }
    ASSERT_FALSE(file.empty()) << path << " is missing; run with UPDATE_GOLDEN=1 to write it";
    int32_t w = 0, h = 0;
    uint32_t* expected = ReadPNG_Decode(file.data(), file.size(), &w, &h, false);
    ASSERT_EQ(kSize, w);
    int worst = 0, differing = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
      int pixelWorst = 0;
      for (int shift = 0; shift < 32; shift += 8)
        pixelWorst = std::max(pixelWorst, std::abs(int(pixels[i] >> shift & 0xFF) - int(expected[i] >> shift & 0xFF)));
      worst = std::max(worst, pixelWorst);
      differing += pixelWorst > 8;
    }
    ReadPNG_Free(expected);
    EXPECT_LE(differing, 8) << "pixels off by more than 8 from " << path << " (largest " << worst << ")";
  }

  // The box of the pixels that are not the black background.
  struct Box {
    int32_t left = kSize, top = kSize, right = -1, bottom = -1;
  };
  Box InkBox() {
    const std::vector<uint32_t> pixels = ReadTarget();
    Box box;
    for (int32_t y = 0; y < kSize; ++y)
      for (int32_t x = 0; x < kSize; ++x)
        if ((pixels[size_t(y) * kSize + x] & 0xFFFFFF) != 0) {
          box.left = std::min(box.left, x);
          box.right = std::max(box.right, x);
          box.top = std::min(box.top, y);
          box.bottom = std::max(box.bottom, y);
        }
    return box;
  }

  std::unique_ptr<fonttest::LoadedFonts> fonts_;
  bool savedLayerEra_ = false;
};

TEST_F(TextDrawTest, PlainText) {
  LoadFont(fonttest::kSansFile, 16, datawriter::CodeRange(32, 126));
  SetDrawColour(0xFFFFFF);
  Text_Draw(4, 4, "Ab\nxy", -1, -1);
  ExpectGolden("text_plain");
  const Box box = InkBox();
  EXPECT_GE(box.left, 4);
  EXPECT_LE(box.right, 4 + Text_Width("Ab\nxy", -1)) << "string_width covers what is drawn";
  EXPECT_LE(box.bottom, 4 + Text_Height("Ab\nxy", -1, -1));
}

TEST_F(TextDrawTest, TransformedText) {
  LoadFont(fonttest::kSansFile, 14, datawriter::CodeRange(32, 126));
  SetDrawColour(0x40E0FF);
  Text_SetHAlign(TEXT_CENTRE);
  Text_SetVAlign(TEXT_MIDDLE);
  Text_DrawTransformed(32, 32, "Turn", -1, -1, 1.5f, 1.0f, 30);
  ExpectGolden("text_transformed");
}

TEST_F(TextDrawTest, GradientColouredText) {
  LoadFont(fonttest::kSansFile, 20, datawriter::CodeRange(32, 126));
  Text_DrawColour(2, 10, "MW", -1, -1, 0x0000FF, 0xFF0000, 0xFF0000, 0x0000FF, 1.0f);
  ExpectGolden("text_gradient");
  const std::vector<uint32_t> pixels = ReadTarget();
  // The left of the line leans to red, the right to blue.
  uint32_t leftRed = 0, leftBlue = 0, rightRed = 0, rightBlue = 0;
  for (int32_t y = 0; y < kSize; ++y)
    for (int32_t x = 0; x < kSize; ++x) {
      const uint32_t p = pixels[size_t(y) * kSize + x];
      (x < 16 ? leftRed : rightRed) += p & 0xFF;
      (x < 16 ? leftBlue : rightBlue) += p >> 16 & 0xFF;
    }
  EXPECT_GT(leftRed, leftBlue);
  EXPECT_GT(rightBlue, rightRed);
}

TEST_F(TextDrawTest, CyrillicAndCjkFromAFontThatHoldsThem) {
  const std::string text = "\xD0\x96\xD1\x8F\xE6\x97\xA5\xE6\x9C\xAC";  // Zhe, ya, sun, book
  LoadFont(fonttest::kCjkFile, 12, datawriter::CodesOfText(text));
  CFontTS* font = Font_FromIndex(0);
  for (uint32_t code : {0x416u, 0x44Fu, 0x65E5u, 0x672Cu}) EXPECT_NE(nullptr, font->FindGlyph(code)) << code;
  SetDrawColour(0xFFFFFF);
  Text_Draw(2, 20, text.c_str(), -1, -1);
  ExpectGolden("text_cjk");
  // Every character leaves ink in its own advance.
  const std::vector<uint32_t> pixels = ReadTarget();
  float pen = 2;
  for (uint32_t code : {0x416u, 0x44Fu, 0x65E5u, 0x672Cu}) {
    const int32_t advance = font->GetGlyphShift(code);
    int ink = 0;
    for (int32_t y = 0; y < kSize; ++y)
      for (int32_t x = int32_t(pen); x < int32_t(pen) + advance && x < kSize; ++x)
        ink += (pixels[size_t(y) * kSize + x] & 0xFF) > 128;
    EXPECT_GT(ink, 4) << "character " << code;
    pen += float(advance);
  }
}

TEST_F(TextDrawTest, TrueTypeGlyphsEvictedWithinAFrameStillDrawTheirOwnPictures) {
  fixtures::TempFolder folder;
  SetSaveAreaFolder(folder.Path().c_str());
  std::filesystem::copy_file(fonttest::kMonoFile, folder.File("mono.ttf"));
  // Characters 32 to 35 ask for four cells; the text needs eight.
  Font_Init();
  const int32_t index = Font_AddTrueType("mono.ttf", 9, false, false, 32, 35);
  SetSaveAreaFolder(nullptr);
  CFontTS* font = Font_FromIndex(index);
  ASSERT_NE(nullptr, font->Cache());
  ASSERT_LT(font->Cache()->CellCount(), 5) << "fewer cells than the text has letters";
  Text_SetFont(index);
  SetDrawColour(0xFFFFFF);
  Text_Draw(0, 10, "ITLHEFIT", -1, -1);
  const std::vector<uint32_t> pixels = ReadTarget();
  // Every letter leaves ink inside its own advance, and the I and T drawn
  // again after their cells were reused look as they did the first time.
  const int32_t advance = font->GetGlyphShift('I');
  auto column = [&](int32_t letter) {
    std::vector<uint32_t> ink;
    for (int32_t y = 0; y < kSize; ++y)
      for (int32_t x = letter * advance; x < (letter + 1) * advance; ++x) ink.push_back(pixels[size_t(y) * kSize + x]);
    return ink;
  };
  for (int32_t letter = 0; letter < 8; ++letter) {
    const std::vector<uint32_t> ink = column(letter);
    EXPECT_GT(std::count_if(ink.begin(), ink.end(), [](uint32_t p) { return (p & 0xFF) > 128; }), 3) << letter;
  }
  EXPECT_EQ(column(0), column(6));
  EXPECT_EQ(column(1), column(7));
  Font_Init();
}

TEST_F(TextDrawTest, SpriteFontDrawsEachCharacterWithItsFrame) {
  // Frame j: a solid block of colour j + 1 (red, green, blue), 4 wide, 6 high.
  const uint32_t colours[] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u};
  std::vector<std::vector<uint32_t>> pixels;
  std::vector<SpriteBitmap> frames;
  for (uint32_t c : colours) pixels.push_back(std::vector<uint32_t>(4 * 6, c));
  for (auto& p : pixels) frames.push_back(SpriteBitmap{4, 6, p.data()});
  CSprite sprite;
  sprite.SetBitmaps(frames.data(), 3);
  AddSprite(7, &sprite);
  Font_Init();
  const int32_t index = Font_AddSprite(7, '1', false, 2);
  Text_SetFont(index);
  SetDrawColour(0xFFFFFF);
  Text_Draw(10, 20, "31 2", -1, -1);
  const std::vector<uint32_t> target = ReadTarget();
  auto at = [&](int32_t x, int32_t y) { return target[size_t(y) * kSize + x]; };
  // Each character advances 4 + 2; the space as far as the widest.
  EXPECT_EQ(colours[2], at(11, 22)) << "3";
  EXPECT_EQ(colours[0], at(17, 22)) << "1";
  EXPECT_EQ(0xFF000000u, at(23, 22)) << "space";
  EXPECT_EQ(colours[1], at(29, 22)) << "2";
  EXPECT_EQ(0xFF000000u, at(15, 22)) << "the separation";
  AddSprite(7, nullptr);
  Font_Init();
}

}  // namespace

// Fonts: FONT records, the font table, TrueType fonts and their glyph
// cache, sprite fonts and the missing-glyph picture.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <memory>

#include "runtime/Font/Font_Main.h"
#include "runtime/Font/GlyphCache.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Variable/GlobalVariables.h"
#include "tests/unit/DsTestSupport.h"
#include "tests/unit/FontTestSupport.h"

namespace {

using fonttest::Codes;

struct Bytes {
  std::vector<uint8_t> data;
  explicit Bytes(size_t size) : data(size, 0) {}
  void U32(size_t at, uint32_t v) { std::memcpy(&data[at], &v, 4); }
  void U16(size_t at, uint16_t v) { std::memcpy(&data[at], &v, 2); }
  void F32(size_t at, float v) { std::memcpy(&data[at], &v, 4); }
  void Text(size_t at, const char* text) { std::memcpy(&data[at], text, std::strlen(text) + 1); }
  void Glyph(size_t at, uint16_t code, int16_t x, int16_t w, int16_t h, int16_t shift, int16_t offset,
             std::vector<std::pair<uint16_t, int16_t>> kerning) {
    const int16_t fields[] = {x, 0, w, h, shift, offset, int16_t(kerning.size())};
    U16(at, code);
    for (int i = 0; i < 7; ++i) U16(at + 2 + 2 * size_t(i), uint16_t(fields[i]));
    for (size_t k = 0; k < kerning.size(); ++k) {
      U16(at + 16 + 4 * k, kerning[k].first);
      U16(at + 18 + 4 * k, uint16_t(kerning[k].second));
    }
  }
};

// A FONT chunk laid out from the record table by hand: two slots (the
// second empty); the font's three glyph offsets hold B, a null entry and A,
// out of order. Format 17 carries the vertical offset at 40; older formats
// have the glyph count there.
std::vector<uint8_t> HandMadeFontChunk(int format, uint32_t sizeWord, uint32_t rangeWord) {
  Bytes b(240);
  b.U32(0, 2);
  b.U32(4, 12);
  b.U32(8, 0);
  const size_t r = 12;
  b.U32(r + 0, 200);
  b.U32(r + 4, 210);
  b.U32(r + 8, sizeWord);
  b.U32(r + 12, 1);
  b.U32(r + 16, 0);
  b.U32(r + 20, rangeWord);
  b.U32(r + 24, 127);
  b.U32(r + 28, 160);
  b.F32(r + 32, 2.0f);
  b.F32(r + 36, 1.5f);
  const size_t countAt = format >= 17 ? 44 : 40;
  if (format >= 17) b.U32(r + 40, 3);
  b.U32(r + countAt, 3);
  b.U32(r + countAt + 4, 100);
  b.U32(r + countAt + 8, 0);
  b.U32(r + countAt + 12, 120);
  b.Glyph(100, 'B', 10, 5, 9, 7, 1, {{'A', -2}});
  b.Glyph(120, 'A', 0, 6, 11, 8, 0, {});
  const uint16_t entry[] = {4, 8, 64, 32, 0, 0, 64, 32, 64, 32, 0};
  for (int i = 0; i < 11; ++i) b.U16(160 + 2 * size_t(i), entry[i]);
  b.Text(200, "fnt_a");
  b.Text(210, "Face A");
  return b.data;
}

bool LoadFontChunk(std::vector<uint8_t>& image, int format) {
  GameHeader.formatVersion = format;
  Chunk chunk{MakeChunkTag("FONT"), 0, DataView(image.data(), 12)};
  return Font_LoadChunk(chunk, DataView(image.data(), uint32_t(image.size())));
}

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Font_Init();
    saved_ = DebugConsole;
    DebugConsole = &debug_;
    savedFormat_ = GameHeader.formatVersion;
  }
  void TearDown() override {
    Font_Init();
    Batch_Flush();
    DebugConsole = saved_;
    GameHeader.formatVersion = savedFormat_;
    FontTexturePageSize = 1024;
  }
  TextCaptureConsole debug_;
  tagIConsole* saved_ = nullptr;
  int32_t savedFormat_ = 0;
};

TEST_F(FontTest, RecordFieldsReadFromTheirLayout) {
  std::vector<uint8_t> image = HandMadeFontChunk(17, 0x80000000u | std::bit_cast<uint32_t>(13.5f),
                                                 32u | 1u << 16 | 3u << 24);
  ASSERT_TRUE(LoadFontChunk(image, 17));
  ASSERT_EQ(2, Font_GetCount());
  EXPECT_FALSE(Font_Exists(1));
  EXPECT_EQ(0, Font_FindByName("fnt_a"));
  CFontTS* font = Font_FromIndex(0);
  EXPECT_EQ("Face A", font->DisplayName());
  EXPECT_FLOAT_EQ(13.5f, font->Size());
  EXPECT_TRUE(font->Bold());
  EXPECT_FALSE(font->Italic());
  EXPECT_EQ(32, font->First());
  EXPECT_EQ(1, font->CharacterSet());
  EXPECT_EQ(2, font->Antialias());
  EXPECT_EQ(127, font->Last());
  EXPECT_FLOAT_EQ(2.0f, font->ScaleX());
  EXPECT_EQ(3, font->VerticalOffset());
  EXPECT_EQ(64, font->TextureWidth());
  EXPECT_EQ(image.data() + 160, reinterpret_cast<uint8_t*>(font->Entry()));
  ASSERT_EQ(2, font->GlyphCount()) << "the null glyph entry is left out";
  EXPECT_EQ('A', font->GlyphAt(0)->code) << "glyphs are in code order";
  EXPECT_EQ(16, font->GetLineHeight()) << "tallest glyph 11 times scale 1.5, truncated";
  const FontGlyph* b = font->GlyphAt(1);
  ASSERT_EQ(1, b->kerningCount);
  EXPECT_EQ('A', font->KerningOf(b)[0].other);
  EXPECT_EQ(-2, font->KerningOf(b)[0].amount);
  EXPECT_EQ(7, font->GetGlyphShift('B'));
  EXPECT_EQ(30, font->MeasureLine(Codes("AB").data())) << "(8 + 7) times scale 2";
}

TEST_F(FontTest, OlderRecordsHaveNoVerticalOffsetAndAnIntegerSize) {
  std::vector<uint8_t> image = HandMadeFontChunk(16, 14, 32);
  ASSERT_TRUE(LoadFontChunk(image, 16));
  CFontTS* font = Font_FromIndex(0);
  EXPECT_FLOAT_EQ(14.0f, font->Size());
  EXPECT_EQ(0, font->VerticalOffset());
  EXPECT_EQ(2, font->GlyphCount());
  EXPECT_EQ(0, font->CharacterSet()) << "a range word without the upper bits keeps the defaults";
  EXPECT_EQ(0, font->Antialias());
}

TEST_F(FontTest, DamagedRecordsAreRefused) {
  struct Damage {
    const char* name;
    size_t at;
    uint32_t value;
  } damages[] = {
      {"glyph offset", 12 + 48, 235},
      {"kerning count", 100 + 14, 0x7FFF},
      {"entry offset", 12 + 28, 230},
      {"glyph count", 12 + 44, 0x10000000},
      {"display name", 12 + 4, 5000},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    std::vector<uint8_t> image = HandMadeFontChunk(17, 12, 32);
    if (d.at == 100 + 14) std::memcpy(&image[d.at], &d.value, 2);
    else std::memcpy(&image[d.at], &d.value, 4);
    EXPECT_FALSE(LoadFontChunk(image, 17));
  }
}

TEST_F(FontTest, WriterRoundTripOfABakedFont) {
  datawriter::BakedFont baked = fonttest::Bake(fonttest::kSansFile, 14.0f, datawriter::CodeRange(32, 126));
  fonttest::LoadedFonts loaded;
  loaded.Load({baked}, {"fnt_sans"});
  CFontTS* font = Font_FromIndex(0);
  ASSERT_NE(nullptr, font);
  ASSERT_EQ(int32_t(baked.glyphs.size()), font->GlyphCount());
  for (int32_t i = 0; i < font->GlyphCount(); ++i) {
    const FontGlyph* g = font->GlyphAt(i);
    const datawriter::BakedGlyph& expected = baked.glyphs[size_t(i)];
    ASSERT_EQ(expected.code, g->code);
    EXPECT_EQ(expected.x, g->x);
    EXPECT_EQ(expected.width, g->width);
    EXPECT_EQ(expected.shift, g->shift);
    EXPECT_EQ(expected.offset, g->offset);
    EXPECT_EQ(int16_t(expected.kerning.size()), g->kerningCount);
  }
  int kerned = 0;
  for (const auto& g : baked.glyphs) kerned += !g.kerning.empty();
  EXPECT_GT(kerned, 0) << "the sans face kerns pairs such as AV";
  EXPECT_EQ(32, font->First());
  EXPECT_EQ(126, font->Last());
  EXPECT_EQ("face fnt_sans", font->DisplayName());
}

TEST_F(FontTest, MissingCharactersFallBackToTheBoxGlyphOrAreSkipped) {
  const auto withBox = fonttest::Bake(fonttest::kSansFile, 12.0f, {'a', kMissingGlyphCode});
  const auto withoutBox = fonttest::Bake(fonttest::kSansFile, 12.0f, {'a'});
  fonttest::LoadedFonts loaded;
  loaded.Load({withBox, withoutBox}, {"boxed", "plain"});
  CFontTS* boxed = Font_FromIndex(0);
  CFontTS* plain = Font_FromIndex(1);
  const FontGlyph* box = boxed->FindGlyph(0x4E00);
  ASSERT_NE(nullptr, box);
  EXPECT_EQ(kMissingGlyphCode, box->code);
  EXPECT_EQ(boxed->GetGlyphShift(kMissingGlyphCode), boxed->MeasureLine(Codes("\xE4\xB8\x80").data()));
  EXPECT_EQ(nullptr, plain->FindGlyph(0x4E00));
  EXPECT_EQ(plain->GetGlyphShift('a') * 2, plain->MeasureLine(Codes("a\xE4\xB8\x80" "a").data()))
      << "a character without any glyph moves the pen not at all";
  Batch_Flush();
  plain->DrawLine(0, 0, Codes("a\xE4\xB8\x80").data(), 0xFFFFFF, 1);
  EXPECT_EQ(6, Batch_PendingVertexCount()) << "one quad: the missing character draws nothing";
}

class TrueTypeFontTest : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    SetSaveAreaFolder(folder_.Path().c_str());
    std::filesystem::copy_file(fonttest::kSansFile, folder_.File("sans.ttf"));
  }
  void TearDown() override {
    SetSaveAreaFolder(nullptr);
    FontTest::TearDown();
  }
  fixtures::TempFolder folder_;
};

TEST_F(TrueTypeFontTest, FileFromTheSaveAreaGivesMeasuredGlyphsAndACache) {
  const int32_t index = Font_AddTrueType("sans.ttf", 16, false, false, 32, 127);
  EXPECT_STREQ("__newfont0", Font_GetName(index));
  CFontTS* font = Font_FromIndex(index);
  ASSERT_GT(font->GlyphCount(), 200) << "every character of the map below 0x10000";
  EXPECT_EQ(' ', font->GlyphAt(0)->code);
  EXPECT_GT(font->GetGlyphShift('W'), font->GetGlyphShift('i'));
  EXPECT_GT(font->GetLineHeight(), 16);
  EXPECT_EQ(3, font->Antialias());
  EXPECT_EQ(nullptr, font->Entry());
  ASSERT_NE(nullptr, font->Cache());
  EXPECT_EQ(font->Cache()->Page(), font->GetTexture());
  EXPECT_EQ("sans.ttf", font->DisplayName());
  // Kerning pairs come from the face.
  const FontGlyph* v = font->FindGlyph('V');
  bool kernsAfterA = false;
  for (int16_t k = 0; k < v->kerningCount; ++k) kernsAfterA |= font->KerningOf(v)[k].other == 'A';
  EXPECT_TRUE(kernsAfterA);
}

TEST_F(TrueTypeFontTest, CellsAreReusedInPlacementOrderAndTheBatchFlushedFirst) {
  // Range 32..40 asks for 9 cells; 16 distinct characters in one frame.
  const int32_t index = Font_AddTrueType("sans.ttf", 12, false, false, 32, 40);
  CFontTS* font = Font_FromIndex(index);
  const GlyphCache* cache = font->Cache();
  ASSERT_NE(nullptr, cache);
  ASSERT_EQ(9, cache->CellCount());
  Batch_Flush();
  const FontGlyph* a = font->FindGlyph('A');
  const int16_t cellX = a->x, cellY = a->y;
  const uint32_t drawsBefore = Batch_GetCounters().drawCalls;
  font->DrawLine(0, 0, Codes("ABCDEFGHIJKLMNOP").data(), 0xFFFFFF, 1);
  EXPECT_GE(Batch_GetCounters().drawCalls - drawsBefore, 1u) << "queued quads were drawn before a cell was reused";
  // J, the tenth character, took the cell of A, the first one placed.
  const FontGlyph* j = font->FindGlyph('J');
  EXPECT_EQ(-1, a->x) << "evicted";
  EXPECT_EQ(cellX, j->x);
  EXPECT_EQ(cellY, j->y);
  Batch_Flush();
  // Drawn in a later frame, reusing a cell needs no flush.
  Batch_NewFrame();
  const uint32_t drawsNow = Batch_GetCounters().drawCalls;
  font->FindGlyph('A');
  EXPECT_EQ(drawsNow, Batch_GetCounters().drawCalls);
}

TEST_F(TrueTypeFontTest, GlyphCacheSizeIsKeptWithinWhatFitsAndTheDevice) {
  FontTexturePageSize = 1;  // far too small for one cell
  CFontTS* tiny = Font_FromIndex(Font_AddTrueType("sans.ttf", 40, false, false, 32, 127));
  ASSERT_NE(nullptr, tiny->Cache());
  EXPECT_GE(tiny->Cache()->CellCount(), 1);
  EXPECT_GE(tiny->Cache()->Width(), tiny->Cache()->CellWidth() + 2 * GlyphCache::kMargin);
  FontTexturePageSize = 1 << 30;
  CFontTS* huge = Font_FromIndex(Font_AddTrueType("sans.ttf", 12, false, false, 0, 255));
  ASSERT_NE(nullptr, huge->Cache());
  EXPECT_LE(huge->Cache()->Width(), Texture_GetMaxSize());
}

TEST_F(TrueTypeFontTest, MissingOrBadFilesLeaveAnEmptyFont) {
  CFontTS* missing = Font_FromIndex(Font_AddTrueType("nothing.ttf", 12, false, false, 32, 127));
  EXPECT_NE(std::string::npos, debug_.text.find("FreeType :: unable to find font file nothing.ttf\n"));
  EXPECT_EQ(0, missing->GlyphCount());
  EXPECT_EQ(0, missing->MeasureLine(Codes("abc").data()));
  fixtures::WriteTextFile(folder_.File("bad.ttf"), "not a font at all");
  CFontTS* bad = Font_FromIndex(Font_AddTrueType("bad.ttf", 12, false, false, 32, 127));
  EXPECT_NE(std::string::npos, debug_.text.find(":: Unable to open font file bad.ttf\n"));
  EXPECT_EQ(0, bad->GlyphCount());
}

// A run-time sprite of 16 x 20 frames whose frame j is opaque in columns 1
// to 1 + j.
class DigitSprite {
 public:
  explicit DigitSprite(int32_t frames) {
    pixels_.resize(size_t(frames));
    std::vector<SpriteBitmap> bitmaps;
    for (int32_t j = 0; j < frames; ++j) {
      pixels_[size_t(j)].assign(16 * 20, 0);
      for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 1; x <= 1 + j; ++x) pixels_[size_t(j)][size_t(y) * 16 + size_t(x)] = 0xFFFFFFFFu;
      bitmaps.push_back(SpriteBitmap{16, 20, pixels_[size_t(j)].data()});
    }
    sprite.SetBitmaps(bitmaps.data(), frames);
  }
  CSprite sprite;

 private:
  std::vector<std::vector<uint32_t>> pixels_;
};

TEST_F(FontTest, SpriteFontOfDigitsGetsASpaceAsWideAsTheWidestDigit) {
  DigitSprite digits(10);
  AddSprite(3, &digits.sprite);
  const int32_t index = Font_AddSprite(3, '0', true, 1);
  CFontTS* font = Font_FromIndex(index);
  ASSERT_EQ(11, font->GlyphCount());
  EXPECT_EQ(' ', font->GlyphAt(0)->code);
  for (int32_t j = 0; j < 10; ++j) {
    const FontGlyph* g = font->FindGlyph(uint32_t('0' + j));
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(j, g->width) << "the frame that shows it";
    EXPECT_EQ(1 + (2 + j) - 1, g->shift);
    EXPECT_EQ(-1, g->offset);
  }
  EXPECT_EQ(11, font->GetGlyphShift(' '));
  EXPECT_EQ(20, font->GetLineHeight());
  EXPECT_EQ(' ', font->First());
  // Not proportional: every glyph as wide as the sprite plus the separation.
  CFontTS* fixed = Font_FromIndex(Font_AddSpriteExt(3, "ab c", false, 2));
  EXPECT_EQ(4, fixed->GlyphCount()) << "the map holds a space: none is appended";
  EXPECT_EQ(18, fixed->GetGlyphShift('b'));
  EXPECT_EQ(3, fixed->FindGlyph('c')->width);
  // More characters than frames: the rest have no glyph.
  DigitSprite two(2);
  AddSprite(5, &two.sprite);
  CFontTS* cut = Font_FromIndex(Font_AddSpriteExt(5, "xyz", false, 0));
  EXPECT_EQ(3, cut->GlyphCount()) << "x, y and the appended space";
  EXPECT_EQ(nullptr, cut->FindGlyph('z'));
  AddSprite(3, nullptr);
  AddSprite(5, nullptr);
}

TEST_F(FontTest, SpriteFontMapsCharactersToImagesInOrder) {
  DigitSprite three(3);
  AddSprite(4, &three.sprite);
  CFontTS* font = Font_FromIndex(Font_AddSprite(4, 65, false, 0));
  EXPECT_EQ(0, font->FindGlyph('A')->width);
  EXPECT_EQ(1, font->FindGlyph('B')->width);
  EXPECT_EQ(2, font->FindGlyph('C')->width);
  EXPECT_EQ(0, Font_FromIndex(Font_AddSprite(99, 65, false, 0))->GlyphCount()) << "no such sprite";
  AddSprite(4, nullptr);
}

TEST_F(FontTest, TableGrowsByFiveAndKeepsItsSlots) {
  Font_SetNamesForTesting({"one", "two"});
  EXPECT_EQ(5, Font_Capacity());
  for (int i = 0; i < 3; ++i) Font_AddSprite(-1, 32, false, 0);
  EXPECT_EQ(5, Font_Capacity());
  EXPECT_EQ(5, Font_GetCount());
  for (int i = 0; i < 5; ++i) Font_AddSprite(-1, 32, false, 0);
  EXPECT_EQ(10, Font_Capacity()) << "five more from a full table grow it once";
  EXPECT_TRUE(Font_Delete(0));
  EXPECT_FALSE(Font_Delete(0));
  EXPECT_EQ(-1, Font_FindByName("one"));
  EXPECT_STREQ("<undefined>", Font_GetName(0));
  EXPECT_TRUE(Font_ReplaceSprite(1, -1, 32, false, 0));
  EXPECT_STREQ("two", Font_GetName(1)) << "a replaced font keeps its name";
  EXPECT_FALSE(Font_ReplaceSprite(10, -1, 32, false, 0));
  EXPECT_EQ(9, Font_CountFonts());
}

}  // namespace

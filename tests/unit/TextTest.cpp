// Text layout: line breaks, "#" in older games, wrapping, alignment and
// the measures that string_width and string_height answer, checked on the
// quads the drawing queues.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/Debug/DebugOverlay.h"
#include "runtime/Function/Function_Graphics.h"
#include "runtime/Graphics/DrawPrimitives.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "runtime/Graphics/Graphics_Text.h"
#include "runtime/Main/RunnerGlobals.h"
#include "tests/unit/FontTestSupport.h"

namespace {

using fonttest::QuadVertex;

std::string Utf8Of(const uint32_t* line) {
  std::string out;
  for (; *line; ++line) out += char(*line);  // the tests' lines are ASCII
  return out;
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedLayerEra_ = NewDataFormat;
    NewDataFormat = true;
    fonts_.Load({fonttest::SyntheticFont()}, {"fnt_plain"});
    Text_SetFont(0);
    fonttest::ReserveBatchRoom(TexturePage_GetTexture(Font_FromIndex(0)->Entry()->page));
  }
  void TearDown() override {
    Batch_Flush();
    Text_ResetState();
    NewDataFormat = savedLayerEra_;
  }
  std::vector<std::string> Split(const char* text, float wrap = -1) {
    TextLines lines;
    Text_SplitLines(text, wrap, lines);
    std::vector<std::string> out;
    for (int32_t i = 0; i < lines.Count(); ++i) out.push_back(Utf8Of(lines.Line(i)));
    return out;
  }
  std::vector<QuadVertex> Drawn() {
    CFontTS* font = Font_FromIndex(0);
    std::vector<QuadVertex> v = fonttest::PendingVertices(TexturePage_GetTexture(font->Entry()->page));
    Batch_Flush();
    return v;
  }
  fonttest::LoadedFonts fonts_;
  bool savedLayerEra_ = false;
};

using LineTexts = std::vector<std::string>;

TEST_F(TextTest, LineBreaks) {
  const struct {
    const char* text;
    LineTexts expected;
  } cases[] = {
      {"a\r\nb", {"a", "b"}},
      {"a\n\rb", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"ab\n", {"ab"}},
      {"\nab", {"", "ab"}},
      {"", {}},
      {"one line", {"one line"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, Split(c.text)) << c.text;
  TextLines none;
  Text_SplitLines(nullptr, -1, none);
  EXPECT_EQ(0, none.Count());
}

TEST_F(TextTest, HashBreaksLinesOnlyInOlderGames) {
  NewDataFormat = false;
  EXPECT_EQ((LineTexts{"a", "b"}), Split("a#b"));
  EXPECT_EQ((LineTexts{"a#b"}), Split("a\\#b"));
  NewDataFormat = true;
  EXPECT_EQ((LineTexts{"a#b"}), Split("a#b"));
  EXPECT_EQ((LineTexts{"a\\#b"}), Split("a\\#b"));
}

TEST_F(TextTest, Wrapping) {
  // Letters advance 10, the space 5.
  const struct {
    const char* text;
    float wrap;
    LineTexts expected;
  } cases[] = {
      {"abc def", 50, {"abc", "def"}},          // split before the word; no space kept at the end
      {"abc def", 75, {"abc def"}},
      {"xx abcdefgh yy", 30, {"xx", "abcdefgh", "yy"}},  // a word wider than the limit stays whole
      {"abcdefgh", 30, {"abcdefgh"}},
      {"ab\ncd", 100, {"ab", "cd"}},              // LF still breaks
      {"ab\rcd", 100, {"ab\rcd"}},                // CR does not when wrapping
      {"abc", 5, {}},                             // not even the first character fits
      {"ab  cd", 25, {"ab", " cd"}},              // the rest of a space run begins the next line
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, Split(c.text, c.wrap)) << c.text << " at " << c.wrap;
}

TEST_F(TextTest, WidthAndHeight) {
  EXPECT_EQ(40, Text_Width("ab\nabcd\na", -1));
  EXPECT_EQ(30, Text_Width("abc def", 50));
  EXPECT_EQ(0, Text_Width(nullptr, -1));
  EXPECT_EQ(12, Text_Height("one", 40, -1)) << "one line is the line height whatever the separation";
  EXPECT_EQ(12 + 2 * 15, Text_Height("a\nb\nc", 15, -1));
  EXPECT_EQ(36, Text_Height("a\nb\nc", -1, -1));
  EXPECT_EQ(0, Text_Height("", 15, -1));
}

TEST_F(TextTest, DrawnQuadsSpanTheMeasuredWidth) {
  for (const char* text : {"abc", "a b", "hello world"}) {
    Text_Draw(0, 0, text, -1, -1);
    const std::vector<QuadVertex> v = Drawn();
    ASSERT_FALSE(v.empty());
    float left = 1e9f, right = -1e9f;
    for (const QuadVertex& q : v) {
      left = std::min(left, q.x);
      right = std::max(right, q.x);
    }
    // Drawn on whole pixels the quads are the pictures: the synthetic glyphs
    // start one pixel right of the pen and end one short of their advance.
    EXPECT_FLOAT_EQ(1.0f, left) << text;
    EXPECT_FLOAT_EQ(float(Text_Width(text, -1)) - 1, right) << text;
  }
}

// The first quad's corner less the glyph's offset of one pixel.
float FirstTop(const std::vector<QuadVertex>& v) { return v.at(0).y; }
float FirstLeft(const std::vector<QuadVertex>& v) { return v.at(0).x - 1; }

TEST_F(TextTest, AlignmentMovesTheLines) {
  const struct {
    int32_t h, v;
    float left, top;
  } cases[] = {
      {TEXT_LEFT, TEXT_TOP, 100, 200},
      {TEXT_LEFT, TEXT_MIDDLE, 100, 200 - 22},  // 3 lines × 15 / 2, truncated
      {TEXT_LEFT, TEXT_BOTTOM, 100, 200 - 45},
      {TEXT_CENTRE, TEXT_TOP, 100 - 10, 200},   // the first line "ab" is 20 wide
      {TEXT_RIGHT, TEXT_TOP, 100 - 20, 200},
  };
  for (const auto& c : cases) {
    Text_SetHAlign(c.h);
    Text_SetVAlign(c.v);
    Text_Draw(100, 200, "ab\ncd\nef", 15, -1);
    const std::vector<QuadVertex> v = Drawn();
    ASSERT_EQ(36u, v.size());
    EXPECT_FLOAT_EQ(c.left, FirstLeft(v)) << c.h << "/" << c.v;
    EXPECT_FLOAT_EQ(c.top, FirstTop(v)) << c.h << "/" << c.v;
    EXPECT_FLOAT_EQ(c.top + 30, v[24].y) << "the third line two separations lower";
  }
  Text_SetHAlign(7);
  EXPECT_EQ(TEXT_LEFT, Text_GetHAlign());
}

TEST_F(TextTest, EmptyLinesAreNotDrawnButStillAdvance) {
  Text_Draw(0, 0, "a\n\nb", 20, -1);
  const std::vector<QuadVertex> v = Drawn();
  ASSERT_EQ(12u, v.size());
  EXPECT_FLOAT_EQ(40.0f, v[6].y);
}

TEST_F(TextTest, ColourGradientRunsAcrossEachLine) {
  Text_DrawColour(0, 0, "ab", -1, -1, 0x0000FF, 0xFF0000, 0x00FF00, 0x00FFFF, 0.5f);
  const std::vector<QuadVertex> v = Drawn();
  ASSERT_EQ(12u, v.size());
  EXPECT_EQ(0x7F0000FFu, v[0].colour) << "top-left of the line: colour 1 at alpha 0.5";
  EXPECT_EQ(0x7FFF0000u, v[7].colour) << "top-right of the last glyph: colour 2";
  EXPECT_EQ(0x7F800080u & 0xFFFFFFFF, v[1].colour) << "top-right of the first glyph: half way";
  EXPECT_EQ(0x7F00FFFFu, v[4].colour) << "bottom-left: colour 4";
}

TEST_F(TextTest, TransformedTextTurnsAndScales) {
  Text_DrawTransformed(50, 60, "a\nb", 20, -1, 2, 3, 90);
  const std::vector<QuadVertex> v = Drawn();
  ASSERT_EQ(12u, v.size());
  // Turned a quarter counter-clockwise: the line runs up the screen and the
  // next line lies to the right, one separation × y scale away.
  EXPECT_NEAR(50 - 3.0f, v[0].x, 1e-3);  // top-left: 1 × y scale to the left of the pen
  EXPECT_NEAR(60.0f, v[0].y, 1e-3);        // (offset − 1) × x scale along the line
  EXPECT_NEAR(50 + 60 - 3.0f, v[6].x, 1e-3);
  EXPECT_NEAR(60.0f - 20, v[1].y, 1e-3) << "the top edge runs 10 × 2 up the screen";
  SetDrawColour(0x123456);
  SetDrawAlpha(1);
  Text_DrawTransformed(0, 0, "a", -1, -1, 1, 1, 0);
  EXPECT_EQ(0xFF123456u, Drawn().at(0).colour);
}

TEST_F(TextTest, PlainAndTransformedTextAreTimedButGradientTextIsNot) {
  struct Case {
    const char* what;
    void (*draw)();
    bool timed;
  };
  const Case cases[] = {
      {"plain", [] { Text_Draw(0, 0, "ab", -1, -1); }, true},
      {"transformed", [] { Text_DrawTransformed(0, 0, "ab", -1, -1, 1, 1, 45); }, true},
      {"gradient", [] { Text_DrawColour(0, 0, "ab", -1, -1, 1, 2, 3, 4, 1); }, false},
  };
  for (const Case& c : cases) {
    DebugTiming_FrameStart();
    c.draw();
    const std::vector<DebugTimingRecord>& records = DebugTiming_Records();
    ASSERT_EQ(records.size(), c.timed ? 2u : 1u) << c.what;
    if (c.timed) {
      EXPECT_STREQ(records[1].label, "Text");
      EXPECT_EQ(records[1].colour >> 24, 0u) << "an invisible bar";
      EXPECT_NE(records[1].end, 0) << c.what << ": closed when drawn";
    }
    DebugTiming_End();
    EXPECT_NE(records[0].end, 0) << c.what << ": only the frame's own section was left open";
  }
  Drawn();
}

TEST_F(TextTest, SettingAMissingFontFallsBackToTheDefaultFont) {
  Text_SetFont(42);
  EXPECT_EQ(-1, Text_GetFont());
  CFontTS* builtin = Text_CurrentFont();
  ASSERT_NE(nullptr, builtin);
  EXPECT_EQ("Roboto Mono", builtin->DisplayName());
  EXPECT_EQ(96, builtin->GlyphCount());
  EXPECT_EQ(builtin->MeasureLine(fonttest::Codes("abc").data()), Text_Width("abc", -1));
}

TEST_F(TextTest, OlderGamesGetTheDebugFontForCharacters32To136) {
  Text_FreeDefaultFont();
  NewDataFormat = false;
  CFontTS* font = Text_CurrentFont();
  EXPECT_EQ("debug", font->DisplayName());
  EXPECT_FLOAT_EQ(10.0f, font->Size());
  EXPECT_EQ(105, font->GlyphCount());
  EXPECT_EQ(32, font->First());
  EXPECT_EQ(136, font->Last());
  const FontGlyph* a = font->FindGlyph('A');
  EXPECT_EQ(a->width, a->shift) << "each character advances by its rectangle's width";
  EXPECT_EQ(0, a->offset);
  EXPECT_EQ(256, font->TextureWidth());
  EXPECT_EQ(128, font->TextureHeight());
  Text_FreeDefaultFont();
  NewDataFormat = true;
  EXPECT_EQ("Roboto Mono", Text_CurrentFont()->DisplayName());
}

TEST_F(TextTest, BuiltinsConvertTheirArgumentsAndCallTheWorkers) {
  int index = -1;
  if (!FindFunctionIndex("draw_text", &index)) RegisterGraphicsFunctions();
  EXPECT_EQ(30.0, CallBuiltin("string_width", {"abc"}).Real());
  EXPECT_EQ(20.0, CallBuiltin("string_width", {42}).Real()) << "a number is measured as its text";
  EXPECT_EQ(30.0, CallBuiltin("string_width_ext", {"abc def", -1, 50}).Real());
  EXPECT_EQ(12.0 + 15.0, CallBuiltin("string_height_ext", {"abc def", 15, 50}).Real());
  EXPECT_EQ(12.0, CallBuiltin("string_height", {"abc"}).Real());
  CallBuiltin("draw_set_halign", {2});
  EXPECT_EQ(2.0, CallBuiltin("draw_get_halign", {}).Real());
  CallBuiltin("draw_set_font", {9});
  EXPECT_EQ(-1.0, CallBuiltin("draw_get_font", {}).Real()) << "no font 9: the default font";
  CallBuiltin("draw_set_font", {0});
  CallBuiltin("draw_set_halign", {0});
  CallBuiltin("draw_text", {5, 6, 42});
  const std::vector<QuadVertex> v = Drawn();
  ASSERT_EQ(12u, v.size()) << "42 drawn as two glyphs";
  CallBuiltin("draw_text_ext_transformed_color", {0, 0, "ab\ncd", 20, 100, 1, 1, 0, 255, 255, 255, 255, 1});
  EXPECT_EQ(24u, Drawn().size());
}

}  // namespace

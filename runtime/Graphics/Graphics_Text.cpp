#include "runtime/Graphics/Graphics_Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "runtime/Base/Utf8.h"
#include "runtime/Debug/DebugOverlay.h"
#include "runtime/Font/EmbeddedFonts.h"
#include "runtime/Font/Font_Main.h"
#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics_API/ReadPNG.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/PlatformHelpers.h"

namespace {

constexpr float kNoWrapLimit = 10000000.0f;
constexpr uint32_t kLineFeed = 10, kCarriageReturn = 13, kSpace = 32;

struct TextState {
  int32_t font = -1;
  int32_t hAlign = TEXT_LEFT;
  int32_t vAlign = TEXT_TOP;
  std::unique_ptr<CFontTS> defaultFont;
};

TextState& State() {
  static TextState state;
  return state;
}

CFontTS* MakeOlderFont() {
  int32_t w = 0, h = 0;
  uint32_t* pixels = ReadPNG_Decode(kOlderFontPng, kOlderFontPngSize, &w, &h, false);
  const int32_t page =
      pixels ? TexturePage_CreateFromPixels(w, h, reinterpret_cast<const uint8_t*>(pixels), size_t(w) * size_t(h) * 4)
             : -1;
  ReadPNG_Free(pixels);
  return new CFontTS(kOlderFontRects, kOlderFontFirst, kOlderFontLast, page);
}

// Splitting without a wrap width: breaks at CR and LF; a CR LF or LF CR pair
// makes one break.
void SplitAtBreaks(std::vector<uint32_t>& codes, size_t end, std::vector<uint32_t>& starts) {
  size_t start = 0;
  uint32_t previousBreak = end > 0 ? codes[0] : 0;
  while (start < end) {
    size_t scan = start;
    while (scan < end && codes[scan] != kCarriageReturn && codes[scan] != kLineFeed) ++scan;
    const bool pairSecond = scan == start && scan < end &&
                            ((codes[scan] == kLineFeed && previousBreak == kCarriageReturn) ||
                             (codes[scan] == kCarriageReturn && previousBreak == kLineFeed));
    if (pairSecond) {
      previousBreak = 0;  // a pair is used up; a third break starts a line again
      start = scan + 1;
      continue;
    }
    starts.push_back(uint32_t(start));
    previousBreak = scan < end ? codes[scan] : 0;
    if (scan < end) codes[scan] = 0;
    start = scan + 1;
  }
}

// Splitting at a wrap width: only LF breaks; words move whole to the next
// line, and a word wider than the limit stays whole on a line of its own.
void SplitWrapped(CFontTS* font, std::vector<uint32_t>& codes, size_t end, float limit,
                  std::vector<uint32_t>& starts) {
  size_t start = 0;
  while (start < end) {
    size_t position = start;
    while (position < end && codes[position] == kSpace) ++position;
    float width = 0;
    while (position < end && width < limit && codes[position] != kLineFeed) {
      width += float(font->GetGlyphShift(codes[position]));
      ++position;
    }
    if (width > limit) --position;
    if (position < end && codes[position] == kLineFeed) {
      // The line ends at the break.
    } else if (position == start) {
      return;  // not even the first character fits: nothing more is drawn
    } else if (position >= end || codes[position] == kSpace) {
      while (position > start && codes[position - 1] == kSpace) --position;
    } else {
      size_t back = position;
      while (back > start && codes[back] != kSpace) --back;
      if (back > start) {
        position = back;
        while (position > start && codes[position - 1] == kSpace) --position;
      } else {
        while (position < end && codes[position] != kSpace && codes[position] != kLineFeed) ++position;
      }
    }
    if (position == start) {
      start = position + 1;
      continue;
    }
    starts.push_back(uint32_t(start));
    if (position < end) codes[position] = 0;
    start = position + 1;
  }
}

int32_t Separation(CFontTS* font, int32_t separation) {
  return separation < 0 ? font->GetLineHeight() : separation;
}

// The top of the first line for the vertical alignment (integer halving
// truncates towards zero).
float FirstLineTop(float y, int32_t lineCount, int32_t separation) {
  switch (State().vAlign) {
    case TEXT_MIDDLE: return y - float(lineCount * separation / 2);
    case TEXT_BOTTOM: return y - float(lineCount * separation);
    default: return y;
  }
}

int32_t AlignShift(CFontTS* font, const uint32_t* line) {
  switch (State().hAlign) {
    case TEXT_CENTRE: return -(font->MeasureLine(line) / 2);
    case TEXT_RIGHT: return -font->MeasureLine(line);
    default: return 0;
  }
}

template <typename DrawLine>
void DrawLines(float x, float y, const char* text, int32_t separation, float wrapWidth, DrawLine draw) {
  if (text == nullptr) return;
  CFontTS* font = Text_OperationFont();
  TextLines lines;
  Text_SplitLinesWith(font, text, wrapWidth, lines);
  const int32_t sep = Separation(font, separation);
  float top = FirstLineTop(y, lines.Count(), sep);
  for (int32_t i = 0; i < lines.Count(); ++i) {
    const uint32_t* line = lines.Line(i);
    if (*line != 0) draw(font, x + float(AlignShift(font, line)), top, line);
    top += float(sep);
  }
}

template <typename DrawLine>
void DrawLinesTransformed(float x, float y, const char* text, int32_t separation, float wrapWidth, float xScale,
                          float yScale, float angle, DrawLine draw) {
  if (text == nullptr) return;
  CFontTS* font = Text_OperationFont();
  TextLines lines;
  Text_SplitLinesWith(font, text, wrapWidth, lines);
  const int32_t sep = Separation(font, separation);
  const double theta = double(angle) * M_PI / 180.0;
  const double s = std::sin(theta), c = std::cos(theta);
  const double stepX = s * yScale * sep, stepY = c * yScale * sep;
  const int32_t n = lines.Count();
  const double factor = State().vAlign == TEXT_MIDDLE ? n / 2.0 : State().vAlign == TEXT_BOTTOM ? n : 0.0;
  double originX = x - factor * stepX, originY = y - factor * stepY;
  for (int32_t i = 0; i < n; ++i) {
    const uint32_t* line = lines.Line(i);
    if (*line != 0) {
      const double w = font->MeasureLine(line);
      const double d = State().hAlign == TEXT_CENTRE ? -w * xScale / 2 : State().hAlign == TEXT_RIGHT ? -w * xScale : 0;
      draw(font, float(originX + d * c), float(originY - d * s), line, font->ScaleX() * xScale,
           font->ScaleY() * yScale);
    }
    originX += stepX;
    originY += stepY;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Settings

void Text_SetFont(int32_t index) {
  if (Font_Exists(index)) {
    State().font = index;
    return;
  }
  Text_CurrentFont();
  State().font = -1;
}

void Text_SetHAlign(int32_t value) { State().hAlign = value == 1 || value == 2 ? value : 0; }
void Text_SetVAlign(int32_t value) { State().vAlign = value == 1 || value == 2 ? value : 0; }
int32_t Text_GetFont() { return State().font; }
int32_t Text_GetHAlign() { return State().hAlign; }
int32_t Text_GetVAlign() { return State().vAlign; }

void Text_ResetState() {
  State().font = -1;
  State().hAlign = TEXT_LEFT;
  State().vAlign = TEXT_TOP;
  SetDrawAlpha(1.0f);
  SetDrawColour(0x000000);
}

void Text_FreeDefaultFont() { State().defaultFont.reset(); }

CFontTS* Text_CurrentFont() {
  TextState& state = State();
  if (!state.defaultFont)
    state.defaultFont.reset(NewDataFormat ? new CFontTS(kEmbeddedDefaultFont) : MakeOlderFont());
  return state.defaultFont.get();
}

CFontTS* Text_OperationFont() {
  CFontTS* font = Font_FromIndex(State().font);
  return font ? font : Text_CurrentFont();
}

// ---------------------------------------------------------------------------
// Lines

void Text_SplitLines(const char* text, float wrapWidth, TextLines& lines) {
  Text_SplitLinesWith(Text_OperationFont(), text, wrapWidth, lines);
}

void Text_SplitLinesWith(CFontTS* font, const char* text, float wrapWidth, TextLines& lines) {
  lines.codes.clear();
  lines.starts.clear();
  if (text == nullptr) return;
  // Older games break lines at "#" (and write "\#" for the character).
  std::string converted;
  if (!NewDataFormat) {
    converted = text;
    ConvertHashToNewline(converted.data());
    text = converted.c_str();
  }
  for (const char* cursor = text; *cursor != '\0';) lines.codes.push_back(ReadUtf8Char(&cursor));
  const size_t end = lines.codes.size();
  lines.codes.push_back(0);
  const float limit = wrapWidth < 0 ? kNoWrapLimit : wrapWidth;
  if (limit == kNoWrapLimit) SplitAtBreaks(lines.codes, end, lines.starts);
  else SplitWrapped(font, lines.codes, end, limit, lines.starts);
}

// ---------------------------------------------------------------------------
// Drawing and measuring

void Text_Draw(float x, float y, const char* text, int32_t separation, float wrapWidth) {
  const DebugTimingScope timing(kDebugTimingTextColour, "Text");
  const uint32_t colour = GetDrawColour();
  const float alpha = GetDrawAlpha();
  DrawLines(x, y, text, separation, wrapWidth, [&](CFontTS* font, float lx, float ly, const uint32_t* line) {
    font->DrawLine(lx, ly, line, colour, alpha);
  });
}

void Text_DrawColour(float x, float y, const char* text, int32_t separation, float wrapWidth, uint32_t c1,
                     uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
  DrawLines(x, y, text, separation, wrapWidth, [&](CFontTS* font, float lx, float ly, const uint32_t* line) {
    font->DrawLineColour(lx, ly, line, c1, c2, c3, c4, alpha);
  });
}

void Text_DrawTransformed(float x, float y, const char* text, int32_t separation, float wrapWidth, float xScale,
                          float yScale, float angle) {
  const DebugTimingScope timing(kDebugTimingTextColour, "Text");
  const uint32_t colour = GetDrawColour();
  const float alpha = GetDrawAlpha();
  DrawLinesTransformed(x, y, text, separation, wrapWidth, xScale, yScale, angle,
                       [&](CFontTS* font, float lx, float ly, const uint32_t* line, float sx, float sy) {
                         font->DrawLineTransformed(lx, ly, line, sx, sy, angle, colour, alpha);
                       });
}

void Text_DrawTransformedColour(float x, float y, const char* text, int32_t separation, float wrapWidth,
                                float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                                uint32_t c4, float alpha) {
  DrawLinesTransformed(x, y, text, separation, wrapWidth, xScale, yScale, angle,
                       [&](CFontTS* font, float lx, float ly, const uint32_t* line, float sx, float sy) {
                         font->DrawLineTransformedColour(lx, ly, line, sx, sy, angle, c1, c2, c3, c4, alpha);
                       });
}

int32_t Text_Width(const char* text, float wrapWidth) {
  if (text == nullptr) return 0;
  CFontTS* font = Text_OperationFont();
  TextLines lines;
  Text_SplitLinesWith(font, text, wrapWidth, lines);
  int32_t widest = 0;
  for (int32_t i = 0; i < lines.Count(); ++i) widest = std::max(widest, font->MeasureLine(lines.Line(i)));
  return widest;
}

int32_t Text_Height(const char* text, int32_t separation, float wrapWidth) {
  if (text == nullptr) return 0;
  CFontTS* font = Text_OperationFont();
  TextLines lines;
  Text_SplitLinesWith(font, text, wrapWidth, lines);
  if (lines.Count() == 0) return 0;
  return font->GetLineHeight() + Separation(font, separation) * (lines.Count() - 1);
}

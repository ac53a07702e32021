// Text drawing: UTF-8 texts split into lines (line breaks, "#" in older
// games, wrapping at a width) and drawn with the current font, alignment,
// colour and alpha; the measures string_width and string_height answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CFontTS;

// The lines of a text: one buffer of code points, each line a run ended by
// a 0 inside it.
struct TextLines {
  std::vector<uint32_t> codes;
  std::vector<uint32_t> starts;  // index of each line's first code point
  int32_t Count() const { return int32_t(starts.size()); }
  const uint32_t* Line(int32_t i) const { return codes.data() + starts[size_t(i)]; }
};

enum TextHAlign : int32_t { TEXT_LEFT = 0, TEXT_CENTRE = 1, TEXT_RIGHT = 2 };
enum TextVAlign : int32_t { TEXT_TOP = 0, TEXT_MIDDLE = 1, TEXT_BOTTOM = 2 };

// The current font (-1: the default font) and the alignments.
void Text_SetFont(int32_t index);
void Text_SetHAlign(int32_t value);
void Text_SetVAlign(int32_t value);
int32_t Text_GetFont();
int32_t Text_GetHAlign();
int32_t Text_GetVAlign();
// Back to the defaults at the end of a game run (font -1, alignments 0,
// draw colour black and opaque).
void Text_ResetState();
// Shut-down: the default font goes.
void Text_FreeDefaultFont();

// The default font, made on first use: the built-in font of the layer era,
// or the older games' font.
CFontTS* Text_CurrentFont();
// The font of an operation: the current font when it exists, else the
// default font.
CFontTS* Text_OperationFont();

// Splits with the operation font's glyph advances; a wrap width below 0
// means none. A null text gives no lines.
void Text_SplitLines(const char* text, float wrapWidth, TextLines& lines);
void Text_SplitLinesWith(CFontTS* font, const char* text, float wrapWidth, TextLines& lines);

// A separation or wrap width below 0 means that none is given.
void Text_Draw(float x, float y, const char* text, int32_t separation, float wrapWidth);
void Text_DrawColour(float x, float y, const char* text, int32_t separation, float wrapWidth, uint32_t c1,
                     uint32_t c2, uint32_t c3, uint32_t c4, float alpha);
void Text_DrawTransformed(float x, float y, const char* text, int32_t separation, float wrapWidth, float xScale,
                          float yScale, float angle);
void Text_DrawTransformedColour(float x, float y, const char* text, int32_t separation, float wrapWidth,
                                float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                                uint32_t c4, float alpha);
int32_t Text_Width(const char* text, float wrapWidth);
int32_t Text_Height(const char* text, int32_t separation, float wrapWidth);

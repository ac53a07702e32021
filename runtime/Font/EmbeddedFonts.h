// The runtime's two built-in fonts, rendered at build time (see
// gamedata/tool/EmbeddedFontsMain.cpp) and compiled in:
// - the default font of layer-era games: a description of 96 glyphs
//   (characters 32 to 127) with its glyph page as PNG data;
// - the font of older games: a 256 × 128 page (PNG data) and the rectangle
//   of each character 32 to 136 on it.
#pragma once

#include <cstddef>
#include <cstdint>

// A glyph of the description: the eight glyph fields and its kerning pairs
// (none are used).
struct EmbeddedGlyph {
  uint16_t code;
  int16_t x, y, width, height, shift, offset, kerningCount;
  const void* kerning;
};

struct EmbeddedFontDescription {
  const char* name;
  const char* faceName;
  int32_t size;
  bool bold;
  uint32_t rangeWord;  // first character, character set and antialiasing + 1, as in a font record
  int32_t last;
  float scaleX, scaleY;
  int32_t glyphCount;
  const EmbeddedGlyph* glyphs;
  const uint8_t* png;
  size_t pngSize;
};

extern const EmbeddedFontDescription kEmbeddedDefaultFont;

inline constexpr int32_t kOlderFontFirst = 32;
inline constexpr int32_t kOlderFontLast = 136;
// x, y, width, height of each character from kOlderFontFirst.
extern const int16_t kOlderFontRects[kOlderFontLast - kOlderFontFirst + 1][4];
extern const uint8_t kOlderFontPng[];
extern const size_t kOlderFontPngSize;

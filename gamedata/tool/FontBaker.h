// Renders characters of a TrueType or OpenType font with FreeType onto one
// glyph page, with the metrics a font record carries: the game's fonts, the
// runtime's built-in fonts and the fonts tests draw with all come from here.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace datawriter {

struct BakedGlyph {
  uint32_t code = 0;
  int16_t x = 0, y = 0;           // top-left of the picture on the page
  int16_t width = 0, height = 0;  // height runs from the line's top to the picture's bottom
  int16_t shift = 0;              // advance to the next character
  int16_t offset = 0;             // picture's displacement from the pen
  std::vector<std::pair<uint16_t, int16_t>> kerning;  // {other character, amount}: before this one
};

struct BakedFont {
  int32_t pageWidth = 0, pageHeight = 0;
  // White pixels whose alpha is the coverage; bytes red, green, blue, alpha.
  std::vector<uint32_t> pixels;
  std::vector<BakedGlyph> glyphs;  // by code, ascending
  int32_t lineHeight = 0;
};

struct BakeRequest {
  std::string fontFile;
  int faceIndex = 0;
  float sizePoints = 12.0f;      // at 96 dots per inch
  std::vector<uint32_t> codes;   // characters to render; those the face lacks are left out
  int32_t pageWidth = 256;       // the page grows in height as needed
  bool antialias = true;
};

// False, with the reason in `error`, when the font cannot be opened or the
// glyphs do not fit a page of the width.
bool BakeFont(const BakeRequest& request, BakedFont* font, std::string* error);

// Codes first..last inclusive.
std::vector<uint32_t> CodeRange(uint32_t first, uint32_t last);
// The distinct characters of a UTF-8 text.
std::vector<uint32_t> CodesOfText(const std::string& utf8);

}  // namespace datawriter

// Glyph sheets of the game's sprite fonts: one frame per character of a
// glyph string, each character baked with the shared font baker from the
// Debian fonts (DejaVu Sans Bold for Latin, Greek and Cyrillic, WenQuanYi
// Micro Hei for what DejaVu lacks; a hollow box for what neither has).
#pragma once

#include <string>
#include <vector>

#include "gamedata/tool/art/Canvas.h"

namespace art {

// The code points of UTF-8 text in order; a malformed byte stands for
// U+FFFD.
std::vector<char32_t> DecodeUtf8(const std::string& text);

// Draws character `index` of `text` in white on the canvas, the line's top
// `pixelSize` * 1.2 high centred vertically, one pixel in from the left.
void DrawSheetGlyph(Canvas& canvas, const std::string& text, size_t index, int pixelSize);

}  // namespace art

// Characters drawn with FreeType for the sprite fonts the game builds from
// glyph sheets: DejaVu Sans Bold for Latin, Greek and Cyrillic, WenQuanYi
// Micro Hei for what DejaVu lacks; a hollow box for a character neither has.
#pragma once

#include <string>
#include <vector>

#include "gamedata/tool/art/Canvas.h"

namespace art {

// The code points of UTF-8 text; a malformed byte stands for U+FFFD.
std::vector<char32_t> DecodeUtf8(const std::string& text);

// Draws `code` in white, `pixelSize` pixels high, its baseline at
// `baseline` pixels from the top and its left edge at `left`.
void DrawGlyph(Canvas& canvas, char32_t code, int pixelSize, int left, int baseline);

}  // namespace art

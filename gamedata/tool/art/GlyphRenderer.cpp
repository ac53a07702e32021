#include "gamedata/tool/art/GlyphRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <memory>
#include <mutex>

namespace art {

namespace {

// The Debian font packages the setup script installs.
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
};

// FreeType faces are not to be shared between threads: each drawing thread
// opens its own.
class Faces {
 public:
  Faces() {
    if (FT_Init_FreeType(&library_) != 0) return;
    for (const char* path : kFontFiles) {
      FT_Face face = nullptr;
      if (FT_New_Face(library_, path, 0, &face) == 0)
        faces_.push_back(face);
      else
        WarnMissing(path);
    }
  }
  ~Faces() {
    for (FT_Face face : faces_) FT_Done_Face(face);
    if (library_) FT_Done_FreeType(library_);
  }
  // The first face that has the character, sized; null when none has it.
  FT_Face For(char32_t code, int pixelSize) {
    for (FT_Face face : faces_)
      if (FT_Get_Char_Index(face, FT_ULong(code)) != 0) {
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
        return face;
      }
    return nullptr;
  }

 private:
  static void WarnMissing(const char* path) {
    static std::once_flag warned;
    std::call_once(warned, [path] { std::fprintf(stderr, "datawriter: font %s not found; glyphs drawn as boxes\n", path); });
  }
  FT_Library library_ = nullptr;
  std::vector<FT_Face> faces_;
};

void DrawBox(Canvas& canvas, int pixelSize, int left, int baseline) {
  const float w = float(pixelSize) * 0.5f, h = float(pixelSize) * 0.7f;
  const float x = float(left) + 1, y = float(baseline) - h;
  canvas.StrokePolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, 1.0f, Solid(Hex(0xFFFFFF)));
}

}  // namespace

std::vector<char32_t> DecodeUtf8(const std::string& text) {
  std::vector<char32_t> codes;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + size_t(length) > text.size()) {
      codes.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    bool good = true;
    for (int k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + size_t(k)]);
      good = good && (next >> 6) == 2;
      code = (code << 6) | (next & 0x3F);
    }
    codes.push_back(good ? code : 0xFFFD);
    i += good ? size_t(length) : 1;
  }
  return codes;
}

void DrawGlyph(Canvas& canvas, char32_t code, int pixelSize, int left, int baseline) {
  if (code == U' ') return;
  thread_local Faces faces;
  FT_Face face = faces.For(code, pixelSize);
  if (face == nullptr || FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER) != 0) {
    DrawBox(canvas, pixelSize, left, baseline);
    return;
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  const int x0 = left + face->glyph->bitmap_left, y0 = baseline - face->glyph->bitmap_top;
  for (unsigned row = 0; row < bitmap.rows; ++row)
    for (unsigned column = 0; column < bitmap.width; ++column) {
      const unsigned char coverage = bitmap.buffer[int(row) * bitmap.pitch + int(column)];
      if (coverage) canvas.Composite(x0 + int(column), y0 + int(row), Hex(0xFFFFFF), float(coverage) / 255.0f, Blend::Over);
    }
}

}  // namespace art

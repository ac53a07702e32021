#include "gamedata/tool/art/GlyphSheets.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "gamedata/tool/FontBaker.h"

namespace art {

namespace {

// The Debian font packages the setup script installs, in the order they are
// asked for a character.
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
};

struct BakedSheet {
  std::vector<datawriter::BakedFont> fonts;  // one per font file that opened
};

// A sheet's characters are baked once per text and size, whichever thread
// asks first; the rest read the same pages.
const BakedSheet& Baked(const std::string& text, int pixelSize) {
  static std::mutex lock;
  static std::map<std::pair<std::string, int>, std::unique_ptr<BakedSheet>> cache;
  const std::lock_guard<std::mutex> hold(lock);
  std::unique_ptr<BakedSheet>& sheet = cache[{text, pixelSize}];
  if (sheet) return *sheet;
  sheet = std::make_unique<BakedSheet>();
  for (const char* file : kFontFiles) {
    datawriter::BakeRequest request;
    request.fontFile = file;
    request.sizePoints = float(pixelSize) * 0.75f;  // points at 96 dots per inch
    request.codes = datawriter::CodesOfText(text);
    request.pageWidth = 1024;
    datawriter::BakedFont font;
    std::string error;
    if (datawriter::BakeFont(request, &font, &error))
      sheet->fonts.push_back(std::move(font));
    else
      std::fprintf(stderr, "datawriter: %s; its glyphs are drawn from the next font or as boxes\n", error.c_str());
  }
  return *sheet;
}

const datawriter::BakedGlyph* Find(const datawriter::BakedFont& font, uint32_t code) {
  const auto at = std::lower_bound(font.glyphs.begin(), font.glyphs.end(), code,
                                   [](const datawriter::BakedGlyph& g, uint32_t c) { return g.code < c; });
  return at != font.glyphs.end() && at->code == code ? &*at : nullptr;
}

void DrawBox(Canvas& canvas, int pixelSize, float top) {
  const float w = float(pixelSize) * 0.5f, h = float(pixelSize) * 0.7f, y = top + float(pixelSize) * 0.3f;
  canvas.StrokePolygon({{1, y}, {1 + w, y}, {1 + w, y + h}, {1, y + h}}, 1.0f, Solid(Hex(0xFFFFFF)));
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

void DrawSheetGlyph(Canvas& canvas, const std::string& text, size_t index, int pixelSize) {
  const std::vector<char32_t> codes = DecodeUtf8(text);
  if (index >= codes.size() || codes[index] == U' ') return;
  const float top = std::max(0.0f, (float(canvas.Height()) - float(pixelSize) * 1.2f) / 2);
  for (const datawriter::BakedFont& font : Baked(text, pixelSize).fonts) {
    const datawriter::BakedGlyph* glyph = Find(font, uint32_t(codes[index]));
    if (glyph == nullptr) continue;
    // The glyph's rectangle runs from the line's top, so copying it keeps
    // every character on one baseline.
    for (int32_t y = 0; y < glyph->height; ++y)
      for (int32_t x = 0; x < glyph->width; ++x) {
        const uint32_t pixel = font.pixels[size_t(glyph->y + y) * font.pageWidth + size_t(glyph->x + x)];
        const float coverage = float(pixel >> 24) / 255.0f;
        canvas.Composite(1 + glyph->offset + x, int32_t(top) + y, Hex(0xFFFFFF), coverage, Blend::Over);
      }
    return;
  }
  DrawBox(canvas, pixelSize, top);
}

}  // namespace art

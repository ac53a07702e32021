#include "gamedata/tool/FontBaker.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace datawriter {

namespace {

constexpr int32_t kGap = 2;  // transparent pixels between pictures (drawing samples one beyond each edge)

int32_t CeilPixels(FT_Pos value) { return int32_t((value + 63) >> 6); }

struct FreeTypeFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::vector<uint8_t> bytes;
  ~FreeTypeFace() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

bool OpenFace(const BakeRequest& request, FreeTypeFace& ft, std::string* error) {
  std::ifstream in(request.fontFile, std::ios::binary);
  ft.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (ft.bytes.empty()) {
    *error = "cannot read font file " + request.fontFile;
    return false;
  }
  if (FT_Init_FreeType(&ft.library) != 0 ||
      FT_New_Memory_Face(ft.library, ft.bytes.data(), FT_Long(ft.bytes.size()), request.faceIndex, &ft.face) != 0 ||
      FT_Set_Char_Size(ft.face, 0, FT_F26Dot6(request.sizePoints * 64.0f), 96, 96) != 0 ||
      FT_Select_Charmap(ft.face, FT_ENCODING_UNICODE) != 0) {
    *error = "FreeType cannot use " + request.fontFile;
    return false;
  }
  return true;
}

// Places the picture on the page in rows, growing the page downwards.
struct Packer {
  int32_t width, x = kGap, y = kGap, rowHeight = 0, bottom = 0;
  bool Place(int32_t w, int32_t h, int32_t& atX, int32_t& atY) {
    if (w + 2 * kGap > width) return false;
    if (x + w + kGap > width) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    atX = x;
    atY = y;
    x += w + kGap;
    rowHeight = std::max(rowHeight, h);
    bottom = std::max(bottom, y + h + kGap);
    return true;
  }
};

void AddKerning(FT_Face face, std::vector<BakedGlyph>& glyphs) {
  if (!FT_HAS_KERNING(face)) return;
  for (BakedGlyph& glyph : glyphs) {
    const FT_UInt right = FT_Get_Char_Index(face, glyph.code);
    for (const BakedGlyph& other : glyphs) {
      FT_Vector delta{0, 0};
      if (FT_Get_Kerning(face, FT_Get_Char_Index(face, other.code), right, FT_KERNING_DEFAULT, &delta) != 0) continue;
      if (delta.x != 0) glyph.kerning.emplace_back(uint16_t(other.code), int16_t(CeilPixels(delta.x)));
    }
  }
}

}  // namespace

bool BakeFont(const BakeRequest& request, BakedFont* font, std::string* error) {
  FreeTypeFace ft;
  if (!OpenFace(request, ft, error)) return false;
  const FT_Size_Metrics& metrics = ft.face->size->metrics;
  const int32_t ascender = CeilPixels(metrics.ascender);
  font->lineHeight = CeilPixels(metrics.height);
  font->pageWidth = request.pageWidth;
  font->glyphs.clear();
  struct Picture {
    std::vector<uint8_t> coverage;
    int32_t width, rows, top;
  };
  std::vector<Picture> pictures;
  Packer packer{request.pageWidth};
  const std::set<uint32_t> codes(request.codes.begin(), request.codes.end());
  for (uint32_t code : codes) {
    const FT_UInt index = FT_Get_Char_Index(ft.face, code);
    if (index == 0 && code != ' ') continue;
    if (FT_Load_Glyph(ft.face, index, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(ft.face->glyph, request.antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
      continue;
    const FT_GlyphSlot slot = ft.face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    Picture picture{{}, int32_t(bitmap.width), int32_t(bitmap.rows), std::max(0, ascender - slot->bitmap_top)};
    picture.coverage.resize(size_t(picture.width) * picture.rows);
    for (int32_t r = 0; r < picture.rows; ++r)
      for (int32_t c = 0; c < picture.width; ++c) {
        const uint8_t* row = bitmap.buffer + r * bitmap.pitch;
        picture.coverage[size_t(r) * picture.width + c] =
            request.antialias ? row[c] : ((row[c / 8] >> (7 - c % 8)) & 1 ? 255 : 0);
      }
    BakedGlyph glyph;
    glyph.code = code;
    glyph.width = int16_t(picture.width);
    glyph.height = int16_t(picture.rows > 0 ? picture.top + picture.rows : 0);
    glyph.shift = int16_t(CeilPixels(slot->advance.x));
    glyph.offset = int16_t(slot->bitmap_left);
    int32_t x = 0, y = 0;
    if (!packer.Place(glyph.width, glyph.height, x, y)) {
      *error = "a glyph is wider than the page";
      return false;
    }
    glyph.x = int16_t(x);
    glyph.y = int16_t(y);
    font->glyphs.push_back(glyph);
    pictures.push_back(std::move(picture));
  }
  font->pageHeight = std::max(packer.bottom, 1);
  if (font->pageHeight > 0x7FFF) {
    *error = "the glyphs need a page taller than the format allows";
    return false;
  }
  font->pixels.assign(size_t(font->pageWidth) * font->pageHeight, 0x00FFFFFFu);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Picture& p = pictures[i];
    const BakedGlyph& g = font->glyphs[i];
    for (int32_t r = 0; r < p.rows; ++r)
      for (int32_t c = 0; c < p.width; ++c)
        font->pixels[size_t(g.y + p.top + r) * font->pageWidth + g.x + c] =
            0x00FFFFFFu | uint32_t(p.coverage[size_t(r) * p.width + c]) << 24;
  }
  AddKerning(ft.face, font->glyphs);
  return true;
}

std::vector<uint32_t> CodeRange(uint32_t first, uint32_t last) {
  std::vector<uint32_t> codes;
  for (uint32_t c = first; c <= last; ++c) codes.push_back(c);
  return codes;
}

std::vector<uint32_t> CodesOfText(const std::string& utf8) {
  std::set<uint32_t> codes;
  for (size_t i = 0; i < utf8.size();) {
    const uint8_t lead = uint8_t(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    uint32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (int k = 1; k < length && i + size_t(k) < utf8.size(); ++k) code = code << 6 | (uint8_t(utf8[i + k]) & 0x3F);
    codes.insert(code);
    i += size_t(length);
  }
  return std::vector<uint32_t>(codes.begin(), codes.end());
}

}  // namespace datawriter

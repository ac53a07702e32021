// CFontTS: the runtime's font. A table of glyphs sorted by character code,
// the image that holds their pictures, and the operations that look a glyph
// up, measure and draw one line of code points.
//
// A font comes from a FONT record of the game data file (glyphs read in
// place), from a sprite whose frames are the characters, from a TrueType
// file rendered at run time through FreeType into a glyph cache, or from
// one of the two built-in fonts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Graphics_API/TexturePage.h"

class DataView;
struct EmbeddedFontDescription;
struct FT_FaceRec_;

// A glyph record as the game data file stores it (16 bytes, then
// kerningCount pairs of {u16 other character, i16 amount}). File fonts
// point into the loaded file; fonts made at run time own theirs.
#pragma pack(push, 1)
struct FontGlyph {
  uint16_t code;
  int16_t x, y;  // picture on the page or the glyph cache; -1 = not placed yet
  int16_t width;  // sprite fonts: the sprite frame that shows the character
  int16_t height;
  int16_t shift;   // advance to the next character, in font pixels
  int16_t offset;  // picture's displacement from the pen
  int16_t kerningCount;
};
struct FontKerningPair {
  uint16_t other;
  int16_t amount;
};
#pragma pack(pop)
static_assert(sizeof(FontGlyph) == 16, "glyph records are read in place");

// The code point drawn for characters a font lacks.
inline constexpr uint32_t kMissingGlyphCode = 0x25AF;

class GlyphCache;

class CFontTS {
 public:
  // An empty font (then LoadFromChunk).
  CFontTS();
  // A sprite font: the sprite's frames show the characters of the UTF-8
  // map, in order.
  CFontTS(int32_t sprite, const char* characterMap, bool proportional, int32_t separation);
  // A TrueType font file from the save area or the bundle, rendered at run
  // time.
  CFontTS(const char* fileName, float size, bool bold, bool italic, int32_t first, int32_t last);
  // The default font of layer-era games.
  explicit CFontTS(const EmbeddedFontDescription& description);
  // The font of older games: a rectangle per character from `first` over a
  // texture page.
  CFontTS(const int16_t (*rectangles)[4], int32_t first, int32_t last, int32_t texturePage);
  ~CFontTS();
  CFontTS(const CFontTS&) = delete;
  CFontTS& operator=(const CFontTS&) = delete;

  void Clear();
  // Reads the FONT record at `recordOffset` of the file image (format 17
  // and later carry the vertical offset). False when the record, its entry
  // or a glyph leaves the image; the font is then empty.
  bool LoadFromChunk(const DataView& image, uint32_t recordOffset, int32_t formatVersion);

  // The glyph of the code, else the missing-glyph picture, else null.
  // TrueType glyphs are placed in the cache on the way.
  const FontGlyph* FindGlyph(uint32_t code);
  // The same, with the glyph's place in the table (-1 for none).
  const FontGlyph* FindGlyph(uint32_t code, int32_t* index);
  int32_t GetGlyphShift(uint32_t code);
  int32_t MeasureLine(const uint32_t* codes);
  int32_t GetLineHeight() const { return int32_t(float(lineHeight_) * scaleY_); }

  // Code points end with 0; colours are 0xBBGGRR, alpha 0..1.
  void DrawLine(float x, float y, const uint32_t* codes, uint32_t colour, float alpha);
  void DrawLineColour(float x, float y, const uint32_t* codes, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                      float alpha);
  // xScale and yScale include the font's scale; angle in degrees.
  void DrawLineTransformed(float x, float y, const uint32_t* codes, float xScale, float yScale, float angle,
                           uint32_t colour, float alpha);
  void DrawLineTransformedColour(float x, float y, const uint32_t* codes, float xScale, float yScale, float angle,
                                 uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha);

  const std::string& DisplayName() const { return displayName_; }
  float Size() const { return size_; }
  bool Bold() const { return bold_; }
  bool Italic() const { return italic_; }
  int32_t CharacterSet() const { return characterSet_; }
  int32_t Antialias() const { return antialias_; }
  int32_t First() const { return first_; }
  int32_t Last() const { return last_; }
  int32_t VerticalOffset() const { return verticalOffset_; }
  float ScaleX() const { return scaleX_; }
  float ScaleY() const { return scaleY_; }
  int32_t SpriteIndex() const { return sprite_; }
  int32_t GlyphCount() const { return int32_t(glyphs_.size()); }
  const FontGlyph* GlyphAt(int32_t i) const { return glyphs_[size_t(i)]; }
  // Kerning pairs of a glyph (they follow its record).
  const FontKerningPair* KerningOf(const FontGlyph* glyph) const {
    return reinterpret_cast<const FontKerningPair*>(glyph + 1);
  }
  TexturePageEntry* Entry() const { return entry_; }
  int32_t CachePage() const { return cachePage_; }
  const GlyphCache* Cache() const { return cache_.get(); }
  int32_t TextureWidth() const { return textureWidth_; }
  int32_t TextureHeight() const { return textureHeight_; }
  // font_get_texture: the entry when there is one, else the cache page.
  intptr_t GetTexture() const;

 private:
  struct Geometry;
  struct Colours;
  void DrawLineGeneral(float x, float y, const uint32_t* codes, const Geometry& geometry, const Colours& colours);
  void DrawSpriteGlyph(const FontGlyph& glyph, float x, float y, const Geometry& geometry, const Colours& colours,
                       float penDistance);
  FontGlyph* AddOwnedGlyph(uint16_t code, int16_t width, int16_t height, int16_t shift, int16_t offset,
                           const std::vector<FontKerningPair>& kerning);
  void SortGlyphs();
  void UpdateLineHeightFromGlyphs();
  void LoadTrueType(const char* fileName, int32_t first, int32_t last);
  void MakeGlyphCache(int32_t first, int32_t last);
  void MeasureBlankTopRows(const uint32_t* pixels, int32_t pageWidth, int32_t pageHeight);

  std::string displayName_;
  float size_ = 12.0f;
  int32_t verticalOffset_ = 0;
  bool bold_ = false;
  bool italic_ = false;
  int32_t characterSet_ = 0;
  int32_t antialias_ = 0;
  int32_t first_ = 32;
  int32_t last_ = 128;
  int32_t sprite_ = -1;
  int32_t textureWidth_ = 0;
  int32_t textureHeight_ = 0;
  int32_t lineHeight_ = 0;
  int32_t cachePage_ = -1;
  TexturePageEntry* entry_ = nullptr;
  std::unique_ptr<TexturePageEntry> ownEntry_;
  std::vector<FontGlyph*> glyphs_;
  std::vector<std::unique_ptr<uint8_t[]>> ownedGlyphs_;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  std::vector<uint8_t> trueTypeData_;
  FT_FaceRec_* face_ = nullptr;
  std::unique_ptr<GlyphCache> cache_;
  // Fully transparent rows at the top of each glyph's picture (by table
  // place), when the font's page pixels are known: pictures run from the
  // line's top, and most are blank above the letter, so quads start below
  // them and the device fills less.
  std::vector<int16_t> blankTopRows_;
};

// The dynamic-font antialiasing switch (font_add_enable_aa): on at start.
extern bool FontAddAntialias;

#include "runtime/Font/Font_Class.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/Base/Utf8.h"
#include "runtime/Font/EmbeddedFonts.h"
#include "runtime/Font/Font_Main.h"
#include "runtime/Font/GlyphCache.h"
#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics/Graphics_Bitmap32.h"
#include "runtime/Graphics_API/ReadPNG.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Run/GameData.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Support/Console.h"
#include "runtime/Variable/GlobalVariables.h"

bool FontAddAntialias = true;

namespace {

constexpr float kDegreesToRadians = 0.0174533f;
constexpr int kFormatWithVerticalOffset = 17;
constexpr uint32_t kSizeIsFloatBit = 0x80000000u;

int32_t CeilPixels(FT_Pos value) { return int32_t((value + 63) >> 6); }

// FONT record fields.
constexpr uint32_t kDisplayNameAt = 4, kSizeAt = 8, kBoldAt = 12, kItalicAt = 16, kRangeAt = 20, kLastAt = 24,
                   kEntryAt = 28, kScaleXAt = 32, kScaleYAt = 36, kVerticalOffsetAt = 40;

uint64_t CurrentFrame() { return Batch_GetCounters().frame; }

// The horizontal extent a proportional sprite font gives a frame: a trimmed
// frame's stored image; otherwise the columns of the frame's opaque pixels.
void SpriteFrameExtent(const CSprite& sprite, int32_t frame, int32_t* left, int32_t* right) {
  const TexturePageEntry* e = sprite.FrameEntry(frame);
  const bool trimmed = e && (e->targetX != 0 || e->targetY != 0 || e->targetWidth != e->boundingWidth ||
                             e->targetHeight != e->boundingHeight);
  if (trimmed) {
    *left = e->targetX;
    *right = e->targetX + e->targetWidth;
    return;
  }
  if (frame < sprite.bitmap_count && sprite.bitmaps[frame].pixels != nullptr) {
    const SpriteBitmap& b = sprite.bitmaps[frame];
    int32_t first = b.width, last = -1;
    for (int32_t y = 0; y < b.height; ++y)
      for (int32_t x = 0; x < b.width; ++x)
        if (b.pixels[size_t(y) * b.width + x] >> 24) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
    if (last >= first) {
      *left = first;
      *right = last + 1;
    }
  }
}

}  // namespace

// How glyph quads are placed: scales (font scale included) and the angle.
struct CFontTS::Geometry {
  float xScale, yScale;
  float angle;  // degrees
  bool rotated;
};

// Flat colour, or a gradient across the line (top c1 → c2, bottom c4 → c3).
struct CFontTS::Colours {
  bool gradient;
  uint32_t c1, c2, c3, c4;
  float alpha;
  float lineWidth;  // MeasureLine of the line, for the gradient
};

// ---------------------------------------------------------------------------
// Construction

CFontTS::CFontTS() { Clear(); }

CFontTS::~CFontTS() { Clear(); }

void CFontTS::Clear() {
  displayName_.clear();
  size_ = 12.0f;
  verticalOffset_ = 0;
  bold_ = italic_ = false;
  characterSet_ = 0;
  antialias_ = 0;
  first_ = 32;
  last_ = 128;
  sprite_ = -1;
  textureWidth_ = textureHeight_ = 0;
  lineHeight_ = 0;
  cache_.reset();
  if (cachePage_ >= 0) TexturePage_Free(cachePage_);
  cachePage_ = -1;
  entry_ = nullptr;
  if (ownEntry_) TexturePageEntry_Unregister(ownEntry_.get());
  ownEntry_.reset();
  glyphs_.clear();
  ownedGlyphs_.clear();
  blankTopRows_.clear();
  scaleX_ = scaleY_ = 1.0f;
  if (face_) FT_Done_Face(face_);
  face_ = nullptr;
  trueTypeData_.clear();
}

FontGlyph* CFontTS::AddOwnedGlyph(uint16_t code, int16_t width, int16_t height, int16_t shift, int16_t offset,
                                  const std::vector<FontKerningPair>& kerning) {
  const size_t bytes = sizeof(FontGlyph) + kerning.size() * sizeof(FontKerningPair);
  ownedGlyphs_.push_back(std::make_unique<uint8_t[]>(bytes));
  auto* glyph = reinterpret_cast<FontGlyph*>(ownedGlyphs_.back().get());
  *glyph = FontGlyph{code, -1, -1, width, height, shift, offset, int16_t(kerning.size())};
  if (!kerning.empty()) std::memcpy(glyph + 1, kerning.data(), kerning.size() * sizeof(FontKerningPair));
  glyphs_.push_back(glyph);
  return glyph;
}

void CFontTS::SortGlyphs() {
  std::stable_sort(glyphs_.begin(), glyphs_.end(),
                   [](const FontGlyph* a, const FontGlyph* b) { return a->code < b->code; });
}

void CFontTS::UpdateLineHeightFromGlyphs() {
  lineHeight_ = 0;
  for (const FontGlyph* g : glyphs_)
    if (g) lineHeight_ = std::max<int32_t>(lineHeight_, g->height);
}

bool CFontTS::LoadFromChunk(const DataView& image, uint32_t recordOffset, int32_t formatVersion) {
  Clear();
  DataView record;
  if (!image.Sub(recordOffset, image.Size() - std::min<uint64_t>(recordOffset, image.Size()), record)) return false;
  const bool hasVerticalOffset = formatVersion >= kFormatWithVerticalOffset;
  const uint32_t countAt = hasVerticalOffset ? 44 : 40;
  uint32_t displayNameOffset = 0, sizeWord = 0, bold = 0, italic = 0, range = 0, last = 0, entryOffset = 0, count = 0;
  if (!record.ReadU32(countAt, count) || !record.Holds(countAt + 4, uint64_t(count) * 4)) return false;
  record.ReadU32(kDisplayNameAt, displayNameOffset);
  record.ReadU32(kSizeAt, sizeWord);
  record.ReadU32(kBoldAt, bold);
  record.ReadU32(kItalicAt, italic);
  record.ReadU32(kRangeAt, range);
  record.ReadU32(kLastAt, last);
  record.ReadU32(kEntryAt, entryOffset);
  record.ReadF32(kScaleXAt, scaleX_);
  record.ReadF32(kScaleYAt, scaleY_);
  if (hasVerticalOffset) record.ReadI32(kVerticalOffsetAt, verticalOffset_);
  const char* displayName = nullptr;
  if (!ImageText(image, displayNameOffset, displayName)) return false;
  displayName_ = displayName ? displayName : "";
  if (hasVerticalOffset && (sizeWord & kSizeIsFloatBit)) {
    const uint32_t bits = sizeWord & ~kSizeIsFloatBit;
    std::memcpy(&size_, &bits, 4);
  } else {
    size_ = float(int32_t(sizeWord));
  }
  bold_ = bold != 0;
  italic_ = italic != 0;
  first_ = int32_t(range & 0xFFFF);
  if (range & 0x00FF0000u) characterSet_ = int32_t(range >> 16 & 0xFF);
  if (range > 0xFFFFFFu) antialias_ = int32_t(range >> 24) - 1;
  last_ = int32_t(last);
  if (entryOffset != 0) {
    if (!image.Holds(entryOffset, sizeof(TexturePageEntry))) return false;
    entry_ = reinterpret_cast<TexturePageEntry*>(image.Bytes() + entryOffset);
    textureWidth_ = entry_->sourceWidth;
    textureHeight_ = entry_->sourceHeight;
  }
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t glyphOffset = 0;
    record.ReadU32(countAt + 4 + 4 * i, glyphOffset);
    if (glyphOffset == 0) continue;  // a null entry
    int16_t pairs = 0;
    if (!image.Holds(glyphOffset, sizeof(FontGlyph))) return false;
    std::memcpy(&pairs, image.Bytes() + glyphOffset + 14, 2);
    if (pairs < 0 || !image.Holds(glyphOffset, sizeof(FontGlyph) + uint64_t(pairs) * sizeof(FontKerningPair)))
      return false;
    glyphs_.push_back(reinterpret_cast<FontGlyph*>(image.Bytes() + glyphOffset));
  }
  // Lookups bisect the table: a file that lists glyphs out of order would
  // lose characters, so the table is put in order here.
  SortGlyphs();
  UpdateLineHeightFromGlyphs();
  return true;
}

CFontTS::CFontTS(int32_t sprite, const char* characterMap, bool proportional, int32_t separation) {
  Clear();
  const CSprite* source = Sprite_FromIndex(sprite);
  if (source == nullptr || source->frames == nullptr || source->number <= 0 || characterMap == nullptr) return;
  sprite_ = sprite;
  std::vector<uint32_t> codes;
  for (const char* cursor = characterMap; *cursor != '\0';) codes.push_back(ReadUtf8Char(&cursor));
  const int32_t frames = source->number;
  int32_t n = std::min<int32_t>(frames, int32_t(codes.size()));
  codes.resize(size_t(n));
  const bool spaceAppended = std::find(codes.begin(), codes.end(), uint32_t(' ')) == codes.end();
  if (spaceAppended) {
    codes.push_back(' ');
    ++n;
  }
  int16_t widestShift = 0;
  for (int32_t j = 0; j < n; ++j) {
    int32_t left = 0, right = source->width;
    if (j < frames && proportional) SpriteFrameExtent(*source, j, &left, &right);
    const auto shift = int16_t(separation + right - left);
    // The frame showing the character is kept in the width field.
    AddOwnedGlyph(uint16_t(codes[size_t(j)]), int16_t(j), int16_t(source->height), shift, int16_t(-left), {});
    if (!(spaceAppended && j == n - 1)) widestShift = std::max(widestShift, shift);
  }
  if (spaceAppended) glyphs_.back()->shift = widestShift;
  SortGlyphs();
  first_ = glyphs_.empty() ? 0 : glyphs_.front()->code;
  last_ = first_ + int32_t(glyphs_.size());
  lineHeight_ = source->height;
}

CFontTS::CFontTS(const char* fileName, float size, bool bold, bool italic, int32_t first, int32_t last) {
  Clear();
  displayName_ = fileName ? fileName : "";
  size_ = size;
  bold_ = bold;
  italic_ = italic;
  first_ = std::max(first, 0);
  last_ = std::min(last, 255);
  antialias_ = FontAddAntialias ? 3 : 0;
  LoadTrueType(fileName, first_, last_);
}

void CFontTS::LoadTrueType(const char* fileName, int32_t first, int32_t last) {
  int64_t length = 0;
  uint8_t* data = nullptr;
  if (fileName && FileExistsInSaveArea(fileName)) data = LoadFileFromSaveArea(fileName, &length);
  else if (fileName && FileExistsInBundle(fileName)) data = LoadFileFromBundle(fileName, &length);
  if (data == nullptr) {
    DebugConsole->Output("FreeType :: unable to find font file %s\n", fileName ? fileName : "");
    return;
  }
  trueTypeData_.assign(data, data + length);
  MEM_FREE(data);
  FT_Library library = Font_FreeTypeLibrary();
  FT_Error error = library ? FT_New_Memory_Face(library, trueTypeData_.data(), FT_Long(trueTypeData_.size()), 0,
                                                &face_)
                           : FT_Err_Invalid_Library_Handle;
  if (error != 0) {
    DebugConsole->Output("FreeType :: error = %08x(%d) :: Unable to open font file %s\n", error, error, fileName);
    face_ = nullptr;
    return;
  }
  error = FT_Set_Char_Size(face_, 0, FT_F26Dot6(size_ * 64.0f), 96, 96);
  if (error != 0) {
    DebugConsole->Output("FreeType :: error = %08x(%d) :: Unable to set font pixel size\n", error, error);
    return;
  }
  error = FT_Select_Charmap(face_, FT_ENCODING_UNICODE);
  if (error != 0) {
    DebugConsole->Output("FreeType :: error = %08x(%d) :: Unable to select unicode font character map\n", error,
                         error);
    return;
  }
  // The space first, without a picture.
  if (FT_Load_Char(face_, ' ', FT_LOAD_DEFAULT) == 0)
    AddOwnedGlyph(' ', 0, 0, int16_t(CeilPixels(face_->glyph->advance.x)), 0, {});
  const int32_t ascender = CeilPixels(face_->size->metrics.ascender);
  FT_UInt index = 0;
  for (FT_ULong code = FT_Get_First_Char(face_, &index); index != 0; code = FT_Get_Next_Char(face_, code, &index)) {
    if (code >= 0x10000 || code == ' ' || FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) != 0) continue;
    const FT_Glyph_Metrics& m = face_->glyph->metrics;
    AddOwnedGlyph(uint16_t(code), int16_t(CeilPixels(m.width)),
                  int16_t(ascender + CeilPixels(m.height) - CeilPixels(m.horiBearingY)),
                  int16_t(CeilPixels(m.horiAdvance)), int16_t(CeilPixels(m.horiBearingX)), {});
  }
  if (FT_HAS_KERNING(face_)) {
    // Pairs: every other character whose kerning before this one is not 0,
    // among the characters of the range asked for (across every character
    // of a large face the search would take seconds).
    std::vector<FontGlyph*> plain = glyphs_;
    std::vector<std::unique_ptr<uint8_t[]>> old;
    old.swap(ownedGlyphs_);
    glyphs_.clear();
    auto inRange = [&](const FontGlyph* g) { return g->code >= first && g->code <= last; };
    for (FontGlyph* g : plain) {
      std::vector<FontKerningPair> pairs;
      const FT_UInt right = FT_Get_Char_Index(face_, g->code);
      for (const FontGlyph* other : plain) {
        if (!inRange(g) || !inRange(other)) continue;
        FT_Vector delta{0, 0};
        if (FT_Get_Kerning(face_, FT_Get_Char_Index(face_, other->code), right, FT_KERNING_DEFAULT, &delta) == 0 &&
            delta.x != 0)
          pairs.push_back({other->code, int16_t(CeilPixels(delta.x))});
      }
      AddOwnedGlyph(g->code, g->width, g->height, g->shift, g->offset, pairs);
    }
  }
  SortGlyphs();
  lineHeight_ = CeilPixels(face_->size->metrics.height);
  MakeGlyphCache(first, last);
}

void CFontTS::MakeGlyphCache(int32_t first, int32_t last) {
  const int32_t count = int32_t(glyphs_.size());
  const int32_t wanted = last - first < 1 ? count : std::min(last - first + 1, count);
  const int32_t cellW = CeilPixels(face_->size->metrics.max_advance) + 4;
  const int32_t cellH = lineHeight_ + 4;
  // The requested size, within what the device can hold.
  const int32_t maxSize = Texture_GetMaxSize();
  int32_t side = std::clamp(FontTexturePageSize, 16, maxSize);
  while (int64_t(side) * side / (int64_t(cellW) * cellH) > 4 * int64_t(wanted) && side > 16) side /= 2;
  // At least one cell must fit, or glyphs would be written outside the page.
  while (GlyphCache::CellsThatFit(side, side, cellW - 4, cellH - 4) == 0 && side < maxSize)
    side = std::min(side * 2, maxSize);
  cache_ = std::make_unique<GlyphCache>();
  if (!cache_->Init(side, side, face_, wanted, count)) {
    DebugConsole->Output("FreeType :: glyphs of %s do not fit a texture of %d x %d\n", displayName_.c_str(), side,
                         side);
    cache_.reset();
    return;
  }
  cachePage_ = -1;  // the cache owns its page
}

CFontTS::CFontTS(const EmbeddedFontDescription& d) {
  Clear();
  displayName_ = d.faceName;
  size_ = float(d.size);
  bold_ = d.bold;
  first_ = int32_t(d.rangeWord & 0xFFFF);
  characterSet_ = int32_t(d.rangeWord >> 16 & 0xFF);
  antialias_ = int32_t(d.rangeWord >> 24) - 1;
  last_ = d.last;
  scaleX_ = d.scaleX;
  scaleY_ = d.scaleY;
  int32_t w = 0, h = 0;
  uint32_t* pixels = ReadPNG_Decode(d.png, d.pngSize, &w, &h, false);
  if (pixels == nullptr) return;
  cachePage_ = TexturePage_CreateFromPixels(w, h, reinterpret_cast<const uint8_t*>(pixels), size_t(w) * size_t(h) * 4);
  ownEntry_.reset(new TexturePageEntry{0, 0, int16_t(w), int16_t(h), 0, 0, int16_t(w), int16_t(h), int16_t(w),
                                       int16_t(h), int16_t(cachePage_)});
  entry_ = ownEntry_.get();
  TexturePageEntry_Register(entry_);
  textureWidth_ = w;
  textureHeight_ = h;
  for (int32_t i = 0; i < d.glyphCount; ++i) {
    const EmbeddedGlyph& g = d.glyphs[i];
    FontGlyph* glyph = AddOwnedGlyph(g.code, g.width, g.height, g.shift, g.offset, {});
    glyph->x = g.x;
    glyph->y = g.y;
  }
  SortGlyphs();
  UpdateLineHeightFromGlyphs();
  MeasureBlankTopRows(pixels, w, h);
  ReadPNG_Free(pixels);
}

void CFontTS::MeasureBlankTopRows(const uint32_t* pixels, int32_t pageWidth, int32_t pageHeight) {
  blankTopRows_.assign(glyphs_.size(), 0);
  for (size_t i = 0; i < glyphs_.size(); ++i) {
    const FontGlyph& g = *glyphs_[i];
    if (g.x < 0 || g.y < 0 || g.x + g.width > pageWidth || g.y + g.height > pageHeight) continue;
    int16_t rows = 0;
    for (; rows < g.height; ++rows) {
      const uint32_t* row = pixels + size_t(g.y + rows) * pageWidth + g.x;
      if (std::any_of(row, row + g.width, [](uint32_t p) { return (p >> 24) != 0; })) break;
    }
    blankTopRows_[i] = rows;
  }
}

CFontTS::CFontTS(const int16_t (*rectangles)[4], int32_t first, int32_t last, int32_t texturePage) {
  Clear();
  displayName_ = "debug";
  size_ = 10.0f;
  first_ = first;
  last_ = last;
  antialias_ = 3;
  const TexturePage* page = TexturePage_Get(texturePage);
  const int16_t w = page ? page->width : 256, h = page ? page->height : 128;
  ownEntry_.reset(new TexturePageEntry{0, 0, w, h, 0, 0, w, h, w, h, int16_t(texturePage)});
  entry_ = ownEntry_.get();
  TexturePageEntry_Register(entry_);
  textureWidth_ = w;
  textureHeight_ = h;
  for (int32_t code = first; code <= last; ++code) {
    const int16_t* r = rectangles[code - first];
    FontGlyph* glyph = AddOwnedGlyph(uint16_t(code), r[2], r[3], r[2], 0, {});
    glyph->x = r[0];
    glyph->y = r[1];
  }
  UpdateLineHeightFromGlyphs();
}

// ---------------------------------------------------------------------------
// Lookup and measuring

const FontGlyph* CFontTS::FindGlyph(uint32_t code) {
  int32_t index;
  return FindGlyph(code, &index);
}

const FontGlyph* CFontTS::FindGlyph(uint32_t code, int32_t* index) {
  *index = -1;
  int32_t low = 0, high = int32_t(glyphs_.size()) - 1;
  while (low <= high) {
    const int32_t middle = low + (high - low) / 2;
    FontGlyph* glyph = glyphs_[size_t(middle)];
    if (glyph->code == code) {
      if (cache_) {
        const uint64_t frame = CurrentFrame();
        GlyphCell* cell = glyph->x == -1 && glyph->y == -1 ? cache_->Place(glyphs_, middle, frame, antialias_ != 0)
                                                           : cache_->CellOf(middle);
        if (cell) cell->lastUsedFrame = frame;
      }
      *index = middle;
      return glyph;
    }
    if (glyph->code < code) low = middle + 1;
    else high = middle - 1;
  }
  return code == kMissingGlyphCode ? nullptr : FindGlyph(kMissingGlyphCode, index);
}

int32_t CFontTS::GetGlyphShift(uint32_t code) {
  const FontGlyph* glyph = FindGlyph(code);
  return glyph ? glyph->shift : 0;
}

int32_t CFontTS::MeasureLine(const uint32_t* codes) {
  float width = 0;
  for (; codes && *codes; ++codes) width = std::trunc(width + float(GetGlyphShift(*codes)) * scaleX_);
  return int32_t(width);
}

intptr_t CFontTS::GetTexture() const {
  if (entry_) return reinterpret_cast<intptr_t>(entry_);
  return cache_ ? cache_->Page() : cachePage_;
}

// ---------------------------------------------------------------------------
// Drawing

namespace {

void PutVertex(float* at, float u, float v, uint32_t colour, float x, float y, float z) {
  at[0] = u;
  at[1] = v;
  std::memcpy(at + 2, &colour, 4);
  at[3] = x;
  at[4] = y;
  at[5] = z;
}

}  // namespace

void CFontTS::DrawSpriteGlyph(const FontGlyph& glyph, float x, float y, const Geometry& g, const Colours& c,
                              float penDistance) {
  if (glyph.code == ' ') return;
  CSprite* sprite = Sprite_FromIndex(sprite_);
  if (sprite == nullptr) return;
  const int32_t frame = glyph.width;
  if (!c.gradient) {
    sprite->DrawExt(float(frame), x, y, g.xScale, g.yScale, g.angle, c.c1, c.alpha);
    return;
  }
  const float advance = float(glyph.shift) * scaleX_;
  const double left = c.lineWidth > 0 ? penDistance / c.lineWidth : 0.0;
  const double right = c.lineWidth > 0 ? (penDistance + advance) / c.lineWidth : 0.0;
  sprite->DrawGeneral(frame, 0, 0, float(sprite->width), float(sprite->height), x - float(sprite->xoffset) * g.xScale,
                      y - float(sprite->yoffset) * g.yScale, g.xScale, g.yScale, g.angle, Colour_Lerp(c.c1, c.c2, left),
                      Colour_Lerp(c.c1, c.c2, right), Colour_Lerp(c.c4, c.c3, right), Colour_Lerp(c.c4, c.c3, left),
                      c.alpha);
}

void CFontTS::DrawLineGeneral(float x, float y, const uint32_t* codes, const Geometry& g, const Colours& c) {
  if (codes == nullptr) return;
  const float theta = g.rotated ? g.angle * kDegreesToRadians : 0.0f;
  const float s = std::sin(theta), k = std::cos(theta);
  // The pen starts the vertical offset above the line, across the turn.
  float penX = x - float(verticalOffset_) * g.yScale * s;
  float penY = y - float(verticalOffset_) * g.yScale * k;
  float distance = 0;  // along the line at the font's own scale, for the gradient
  const uint32_t flat = Colour_WithAlpha(c.c1, c.alpha);
  const float z = Draw_GetDepth();
  // Pictures keep a one-texel margin all round for filtering to read; drawn
  // unscaled and unturned on whole pixels, the margin would only fill
  // transparent pixels, so it is left out.
  const bool wholePixels = !g.rotated && g.xScale == 1.0f && g.yScale == 1.0f && penX == std::floor(penX) &&
                           penY == std::floor(penY);
  const float margin = wholePixels ? 0.0f : 1.0f;
  for (; *codes; ++codes) {
    int32_t index;
    const FontGlyph* glyph = FindGlyph(*codes, &index);
    if (glyph == nullptr) continue;
    if (sprite_ >= 0) {
      DrawSpriteGlyph(*glyph, penX + float(glyph->offset) * g.xScale * k, penY - float(glyph->offset) * g.xScale * s,
                      g, c, distance);
    } else {
      const TexturePage* page = TexturePage_Get(entry_ ? entry_->page : cache_ ? cache_->Page() : cachePage_);
      const int32_t blankTop = index < int32_t(blankTopRows_.size()) ? blankTopRows_[size_t(index)] : 0;
      // A glyph without a picture (a space) only moves the pen.
      if (page == nullptr || glyph->x < 0 || glyph->width <= 0 || glyph->height <= blankTop) {
        penX += float(glyph->shift) * g.xScale * k;
        penY -= float(glyph->shift) * g.xScale * s;
        distance += float(glyph->shift) * scaleX_;
        continue;
      }
      auto* v = static_cast<float*>(Batch_Alloc(ePrim_TriangleList, page->texture, 24, 6));
      if (v == nullptr) return;
      const float pictureWidth = float(glyph->width) + 2 * margin;
      const float pictureHeight = float(glyph->height - blankTop) + 2 * margin;
      const float left = (float(glyph->offset) - margin) * g.xScale, top = (float(blankTop) - margin) * g.yScale;
      const float right = left + pictureWidth * g.xScale, bottom = top + pictureHeight * g.yScale;
      const float lx[4] = {left, right, right, left}, ly[4] = {top, top, bottom, bottom};
      float cx[4], cy[4];
      for (int i = 0; i < 4; ++i) {
        cx[i] = penX + lx[i] * k + ly[i] * s;
        cy[i] = penY - lx[i] * s + ly[i] * k;
      }
      const float baseX = float((entry_ ? entry_->sourceX : 0) + glyph->x) - margin;
      const float baseY = float((entry_ ? entry_->sourceY : 0) + glyph->y + blankTop) - margin;
      const float u0 = baseX * page->texelWidth, v0 = baseY * page->texelHeight;
      const float u1 = (baseX + pictureWidth) * page->texelWidth;
      const float v1 = (baseY + pictureHeight) * page->texelHeight;
      uint32_t col[4] = {flat, flat, flat, flat};
      if (!c.gradient && GetCornerIdEnabled()) MarkCornerIds(col);
      if (c.gradient) {
        const double a = c.lineWidth > 0 ? distance / c.lineWidth : 0.0;
        const double b = c.lineWidth > 0 ? (distance + float(glyph->shift) * scaleX_) / c.lineWidth : 0.0;
        col[0] = Colour_WithAlpha(Colour_Lerp(c.c1, c.c2, a), c.alpha);
        col[1] = Colour_WithAlpha(Colour_Lerp(c.c1, c.c2, b), c.alpha);
        col[2] = Colour_WithAlpha(Colour_Lerp(c.c4, c.c3, b), c.alpha);
        col[3] = Colour_WithAlpha(Colour_Lerp(c.c4, c.c3, a), c.alpha);
      }
      PutVertex(v, u0, v0, col[0], cx[0], cy[0], z);
      PutVertex(v + 6, u1, v0, col[1], cx[1], cy[1], z);
      PutVertex(v + 12, u1, v1, col[2], cx[2], cy[2], z);
      PutVertex(v + 18, u1, v1, col[2], cx[2], cy[2], z);
      PutVertex(v + 24, u0, v1, col[3], cx[3], cy[3], z);
      PutVertex(v + 30, u0, v0, col[0], cx[0], cy[0], z);
    }
    penX += float(glyph->shift) * g.xScale * k;
    penY -= float(glyph->shift) * g.xScale * s;
    distance += float(glyph->shift) * scaleX_;
  }
}

void CFontTS::DrawLine(float x, float y, const uint32_t* codes, uint32_t colour, float alpha) {
  DrawLineGeneral(x, y, codes, {scaleX_, scaleY_, 0, false}, {false, colour, colour, colour, colour, alpha, 0});
}

void CFontTS::DrawLineColour(float x, float y, const uint32_t* codes, uint32_t c1, uint32_t c2, uint32_t c3,
                             uint32_t c4, float alpha) {
  const float width = float(MeasureLine(codes));
  DrawLineGeneral(x, y, codes, {scaleX_, scaleY_, 0, false}, {true, c1, c2, c3, c4, alpha, width});
}

void CFontTS::DrawLineTransformed(float x, float y, const uint32_t* codes, float xScale, float yScale, float angle,
                                  uint32_t colour, float alpha) {
  DrawLineGeneral(x, y, codes, {xScale, yScale, angle, std::fabs(angle) >= 0.001f},
                  {false, colour, colour, colour, colour, alpha, 0});
}

void CFontTS::DrawLineTransformedColour(float x, float y, const uint32_t* codes, float xScale, float yScale,
                                        float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
  const float width = float(MeasureLine(codes));
  DrawLineGeneral(x, y, codes, {xScale, yScale, angle, std::fabs(angle) >= 0.001f},
                  {true, c1, c2, c3, c4, alpha, width});
}

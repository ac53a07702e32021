// The glyph cache of a TrueType font: a fixed set of equal cells on one
// texture page. A glyph is rendered through FreeType into the cell placed
// longest ago; only that cell's rectangle is cleared and uploaded.
#pragma once

#include <cstdint>
#include <vector>

struct FontGlyph;
struct FT_FaceRec_;
struct Texture;

struct GlyphCell {
  GlyphCell* next = nullptr;  // towards the least recently placed
  GlyphCell* previous = nullptr;
  int32_t glyphIndex = -1;    // the font's glyph it holds, -1 none
  int32_t x = 0, y = 0;
  uint64_t lastUsedFrame = UINT64_MAX;
};

class GlyphCache {
 public:
  static constexpr int32_t kMargin = 2;

  GlyphCache() = default;
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // Cells of the face size's largest advance by its line height, as many as
  // wanted and fit; the page is filled with white at alpha 0. False, with no
  // page, when not even one cell fits or the page cannot be made.
  bool Init(int32_t width, int32_t height, FT_FaceRec_* face, int32_t wanted, int32_t glyphCount);
  // Renders the glyph into the cell placed longest ago (evicting its glyph,
  // after flushing the batch when that glyph was drawn this frame) and
  // uploads the cell. The glyph's x and y become the cell's.
  GlyphCell* Place(std::vector<FontGlyph*>& glyphs, int32_t glyphIndex, uint64_t frame, bool antialias);
  // The cell holding the glyph, or null.
  GlyphCell* CellOf(int32_t glyphIndex) const;

  int32_t Page() const { return page_; }
  int32_t CellCount() const { return int32_t(cells_.size()); }
  int32_t CellWidth() const { return cellWidth_; }
  int32_t CellHeight() const { return cellHeight_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // How many cells fit a page of that size for cells of that size.
  static int32_t CellsThatFit(int32_t width, int32_t height, int32_t cellWidth, int32_t cellHeight);

 private:
  void MoveToHead(GlyphCell* cell);
  void ClearCell(const GlyphCell& cell);
  void RenderInto(const GlyphCell& cell, uint32_t code, bool antialias);

  std::vector<GlyphCell> cells_;
  std::vector<GlyphCell*> cellOfGlyph_;
  GlyphCell* head_ = nullptr;
  GlyphCell* tail_ = nullptr;
  int32_t page_ = -1;
  Texture* texture_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
  int32_t cellWidth_ = 0, cellHeight_ = 0;
  int32_t width_ = 0, height_ = 0;
  int32_t ascender_ = 0;
};

#include "runtime/Font/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "runtime/Font/Font_Class.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Graphics_API/VertexBatch.h"

namespace {

constexpr uint32_t kClearTexel = 0x00FFFFFFu;  // white, alpha 0

int32_t CeilPixels(FT_Pos value) { return int32_t((value + 63) >> 6); }

}  // namespace

GlyphCache::~GlyphCache() {
  if (page_ >= 0) TexturePage_Free(page_);
}

int32_t GlyphCache::CellsThatFit(int32_t width, int32_t height, int32_t cellWidth, int32_t cellHeight) {
  if (cellWidth <= 0 || cellHeight <= 0) return 0;
  const int32_t rows = (height - 2 * kMargin) / (cellHeight + kMargin);
  const int32_t columns = (width - 2 * kMargin) / (cellWidth + kMargin);
  return rows > 0 && columns > 0 ? rows * columns : 0;
}

bool GlyphCache::Init(int32_t width, int32_t height, FT_FaceRec_* face, int32_t wanted, int32_t glyphCount) {
  face_ = face;
  const FT_Size_Metrics& metrics = face->size->metrics;
  cellWidth_ = std::max(1, CeilPixels(metrics.max_advance));
  cellHeight_ = std::max(1, CeilPixels(metrics.height));
  ascender_ = CeilPixels(metrics.ascender);
  width_ = width;
  height_ = height;
  // A cell larger than the page would be written outside it.
  const int32_t fit = CellsThatFit(width, height, cellWidth_, cellHeight_);
  if (fit == 0) return false;
  page_ = TexturePage_CreateTarget(width, height, false, false, 0);
  texture_ = TexturePage_GetTexture(page_);
  if (texture_ == nullptr || texture_->pixels == nullptr || texture_->width < width || texture_->height < height) {
    if (page_ >= 0) TexturePage_Free(page_);
    page_ = -1;
    return false;
  }
  std::fill(texture_->pixels, texture_->pixels + size_t(texture_->width) * texture_->height, kClearTexel);
  cells_.resize(size_t(std::max(1, std::min(wanted, fit))));
  cellOfGlyph_.assign(size_t(std::max(glyphCount, 0)), nullptr);
  int32_t x = kMargin, y = kMargin;
  for (size_t i = 0; i < cells_.size(); ++i) {
    GlyphCell& cell = cells_[i];
    cell.x = x;
    cell.y = y;
    cell.previous = i > 0 ? &cells_[i - 1] : nullptr;
    cell.next = i + 1 < cells_.size() ? &cells_[i + 1] : nullptr;
    x += kMargin + cellWidth_;
    if (x > width - cellWidth_ - kMargin) {
      x = kMargin;
      y += cellHeight_ + kMargin;
    }
  }
  head_ = &cells_.front();
  tail_ = &cells_.back();
  return true;
}

GlyphCell* GlyphCache::CellOf(int32_t glyphIndex) const {
  return glyphIndex >= 0 && size_t(glyphIndex) < cellOfGlyph_.size() ? cellOfGlyph_[size_t(glyphIndex)] : nullptr;
}

void GlyphCache::MoveToHead(GlyphCell* cell) {
  if (cell == head_) return;
  if (cell->previous) cell->previous->next = cell->next;
  if (cell->next) cell->next->previous = cell->previous;
  if (cell == tail_) tail_ = cell->previous;
  cell->previous = nullptr;
  cell->next = head_;
  head_->previous = cell;
  head_ = cell;
}

void GlyphCache::ClearCell(const GlyphCell& cell) {
  for (int32_t row = 0; row < cellHeight_; ++row) {
    uint32_t* line = texture_->pixels + size_t(cell.y + row) * texture_->width + cell.x;
    std::fill(line, line + cellWidth_, kClearTexel);
  }
}

void GlyphCache::RenderInto(const GlyphCell& cell, uint32_t code, bool antialias) {
  const FT_Int32 flags = FT_LOAD_RENDER | (antialias ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
  if (FT_Load_Char(face_, code, flags) != 0) return;
  const FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  const int32_t top = std::max(0, ascender_ - slot->bitmap_top);
  // Pictures taller or wider than the cell are cut at its edge.
  const int32_t rows = std::min<int32_t>(int32_t(bitmap.rows), cellHeight_ - top);
  const int32_t columns = std::min<int32_t>(int32_t(bitmap.width), cellWidth_);
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  for (int32_t r = 0; r < rows; ++r) {
    const uint8_t* source = bitmap.buffer + r * bitmap.pitch;
    uint32_t* target = texture_->pixels + size_t(cell.y + top + r) * texture_->width + cell.x;
    for (int32_t c = 0; c < columns; ++c) {
      const uint32_t coverage = mono ? ((source[c / 8] >> (7 - c % 8)) & 1) * 255u : source[c];
      target[c] = kClearTexel | coverage << 24;
    }
  }
}

GlyphCell* GlyphCache::Place(std::vector<FontGlyph*>& glyphs, int32_t glyphIndex, uint64_t frame, bool antialias) {
  if (page_ < 0 || tail_ == nullptr) return nullptr;
  GlyphCell* cell = tail_;
  MoveToHead(cell);
  if (cell->glyphIndex >= 0) {
    // Quads already queued this frame still read the old picture.
    if (cell->lastUsedFrame == frame) Batch_Flush();
    FontGlyph* old = glyphs[size_t(cell->glyphIndex)];
    old->x = old->y = -1;
    cellOfGlyph_[size_t(cell->glyphIndex)] = nullptr;
  }
  FontGlyph* glyph = glyphs[size_t(glyphIndex)];
  cell->glyphIndex = glyphIndex;
  cellOfGlyph_[size_t(glyphIndex)] = cell;
  glyph->x = int16_t(cell->x);
  glyph->y = int16_t(cell->y);
  ClearCell(*cell);
  RenderInto(*cell, glyph->code, antialias);
  Texture_UpdateRegion(texture_, cell->x, cell->y, cellWidth_, cellHeight_);
  return cell;
}

#include "runtime/Room/TileMapDraw.h"

#include <algorithm>
#include <utility>

#include "runtime/Background/TileSet.h"
#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Room/Layer.h"

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr int32_t kVerticesPerQuad = 6;
constexpr int32_t kTexturedStride = 24;
constexpr float kRotatedAngle = -90.0f;

struct CornerUV {
  float u, v;
};

// The image tile number of a tile index at an animation frame; 0 when the
// tile is empty, past the set, or has no image.
int32_t ImageTileOf(const TileSetInfo& set, uint32_t index, int32_t frame) {
  if (index == 0 || index >= uint32_t(std::max(set.tileCount, 0)) || set.tileFrames == nullptr) return 0;
  const int32_t frames = std::max(set.framesPerTile, 1);
  const int32_t slot = ((frame % frames) + frames) % frames;  // frames outside the range wrap
  return set.tileFrames[int64_t(index) * frames + slot];
}

// The texture corners TL, TR, BL, BR of an image tile, mirrored, flipped
// and turned as its word says.
void TileCorners(const TileSetUVs& uv, int32_t columns, int32_t n, uint32_t word, CornerUV corners[4]) {
  const float uL = float(n % columns) * uv.uStride + uv.uFirst, uR = uL + uv.uPerTile;
  const float vT = float(n / columns) * uv.vStride + uv.vFirst, vB = vT + uv.vPerTile;
  corners[0] = {uL, vT};
  corners[1] = {uR, vT};
  corners[2] = {uL, vB};
  corners[3] = {uR, vB};
  if ((word & TILE_MIRROR_BIT) != 0) {
    std::swap(corners[0].u, corners[1].u);
    std::swap(corners[2].u, corners[3].u);
  }
  if ((word & TILE_FLIP_BIT) != 0) {
    std::swap(corners[0].v, corners[2].v);
    std::swap(corners[1].v, corners[3].v);
  }
  if ((word & TILE_ROTATE_BIT) != 0) {
    // Each corner takes the coordinates of the corner before it clockwise.
    const CornerUV topLeft = corners[0];
    corners[0] = corners[2];
    corners[2] = corners[3];
    corners[3] = corners[1];
    corners[1] = topLeft;
  }
}

void WriteQuad(BatchVertex24* out, float x0, float y0, float x1, float y1, float depth, const CornerUV corners[4]) {
  const BatchVertex24 topLeft{corners[0].u, corners[0].v, kOpaqueWhite, x0, y0, depth};
  const BatchVertex24 topRight{corners[1].u, corners[1].v, kOpaqueWhite, x1, y0, depth};
  const BatchVertex24 bottomLeft{corners[2].u, corners[2].v, kOpaqueWhite, x0, y1, depth};
  const BatchVertex24 bottomRight{corners[3].u, corners[3].v, kOpaqueWhite, x1, y1, depth};
  out[0] = topLeft;
  out[1] = topRight;
  out[2] = bottomLeft;
  out[3] = bottomLeft;
  out[4] = topRight;
  out[5] = bottomRight;
}

// A trimmed image: the tile is cut from the entry, scaled back by the
// page scale, turned and reflected by its word.
void DrawTileGeneral(const TileSetInfo& set, const TileSetUVs& uv, int32_t n, uint32_t word, float x, float y) {
  const float tw = float(set.tileWidth), th = float(set.tileHeight);
  const float bx = float(set.borderX), by = float(set.borderY);
  const float left = float(n % set.columns) * (tw + 2 * bx) * uv.s + bx * uv.s;
  const float top = float(n / set.columns) * (th + 2 * by) * uv.t + by * uv.t;
  const bool mirror = (word & TILE_MIRROR_BIT) != 0, flip = (word & TILE_FLIP_BIT) != 0;
  const bool rotate = (word & TILE_ROTATE_BIT) != 0;
  const float xScale = (mirror ? -1.0f : 1.0f) / uv.s, yScale = (flip ? -1.0f : 1.0f) / uv.t;
  const float px = rotate ? x + (flip ? 0.0f : th) : x + (mirror ? tw : 0.0f);
  const float py = rotate ? y + (mirror ? tw : 0.0f) : y + (flip ? th : 0.0f);
  TPE_DrawGeneral(set.entry, left, top, tw * uv.s, th * uv.t, px, py, xScale, yScale, rotate ? kRotatedAngle : 0.0f,
                  kOpaqueWhite, kOpaqueWhite, kOpaqueWhite, kOpaqueWhite, 1.0f);
}

// Quads reserved from the batch in chunks it can hold; what a chunk does
// not use is given back.
class QuadWriter {
 public:
  QuadWriter(Texture* texture, int64_t quadsLeft) : texture_(texture), quadsLeft_(quadsLeft) {}
  ~QuadWriter() {
    if (free_ > 0) Batch_Unreserve(free_ * kVerticesPerQuad);
  }
  QuadWriter(const QuadWriter&) = delete;
  QuadWriter& operator=(const QuadWriter&) = delete;

  BatchVertex24* Next() {
    if (free_ == 0) {
      const int32_t chunk = int32_t(std::min<int64_t>(quadsLeft_, Batch_GetMaxVertices() / kVerticesPerQuad));
      next_ = static_cast<BatchVertex24*>(
          Batch_Alloc(ePrim_TriangleList, texture_, kTexturedStride, chunk * kVerticesPerQuad));
      free_ = chunk;
    }
    --free_;
    --quadsLeft_;
    BatchVertex24* quad = next_;
    next_ += kVerticesPerQuad;
    return quad;
  }
  // A cell that draws nothing still counts against the range.
  void Skip() { --quadsLeft_; }

 private:
  Texture* texture_;
  int64_t quadsLeft_;
  int32_t free_ = 0;
  BatchVertex24* next_ = nullptr;
};

void DrawBatched(const TileSetInfo& set, const TileSetUVs& uv, const CLayerTilemapElement& map, uint32_t mask,
                 float x, float y, float depth) {
  const int32_t tw = set.tileWidth, th = set.tileHeight;
  const int32_t ix = int32_t(x), iy = int32_t(y);
  const int32_t firstColumn = std::max(0, (GraphicsFrontEnd.visibleLeft - ix) / tw);
  const int32_t endColumn = std::min(map.width, (GraphicsFrontEnd.visibleRight - ix + tw) / tw);
  const int32_t firstRow = std::max(0, (GraphicsFrontEnd.visibleTop - iy) / th);
  const int32_t endRow = std::min(map.height, (GraphicsFrontEnd.visibleBottom - iy + th) / th);
  if (endRow <= firstRow || endColumn <= firstColumn) return;
  QuadWriter quads(uv.texture, int64_t(endRow - firstRow) * (endColumn - firstColumn));
  for (int32_t row = firstRow; row < endRow; ++row) {
    for (int32_t column = firstColumn; column < endColumn; ++column) {
      const uint32_t word = map.cells[size_t(row) * size_t(map.width) + size_t(column)] & mask;
      const int32_t n = ImageTileOf(set, word & TILE_INDEX_MASK, int32_t(map.frame));
      if (n == 0) {
        quads.Skip();
        continue;
      }
      CornerUV corners[4];
      TileCorners(uv, set.columns, n, word, corners);
      const float x0 = float(column * tw) + x, y0 = float(row * th) + y;
      WriteQuad(quads.Next(), x0, y0, x0 + float(tw), y0 + float(th), depth, corners);
    }
  }
}

void DrawTileByTile(const TileSetInfo& set, const TileSetUVs& uv, const CLayerTilemapElement& map, uint32_t mask,
                    float x, float y) {
  for (int32_t row = 0; row < map.height; ++row) {
    for (int32_t column = 0; column < map.width; ++column) {
      const uint32_t word = map.cells[size_t(row) * size_t(map.width) + size_t(column)] & mask;
      const int32_t n = ImageTileOf(set, word & TILE_INDEX_MASK, int32_t(map.frame));
      if (n != 0) {
        DrawTileGeneral(set, uv, n, word, x + float(column * set.tileWidth), y + float(row * set.tileHeight));
      }
    }
  }
}

bool UsableSet(const TileSetInfo& set) { return set.tileWidth > 0 && set.tileHeight > 0 && set.columns > 0; }

}  // namespace

TileSetUVs Tileset_GetUVs(const TileSetInfo& set) {
  TileSetUVs uv;
  float width = 0, height = 0, left = 0, top = 0;
  if (set.texturePage >= 0 && TexturePage_Exists(set.texturePage)) {
    const TexturePage* page = TexturePage_Get(set.texturePage);
    uv.texture = page->texture;
    width = float(page->width);
    height = float(page->height);
    uv.batched = true;
  } else if (set.entry != nullptr) {
    const TexturePage* page = TexturePageEntry_GetPage(set.entry);
    if (page == nullptr || page->inUse == 0) return uv;
    const TexturePageEntry& entry = *set.entry;
    uv.texture = page->texture;
    uv.s = entry.boundingWidth > 0 ? float(entry.sourceWidth) / float(entry.boundingWidth) : 1.0f;
    uv.t = entry.boundingHeight > 0 ? float(entry.sourceHeight) / float(entry.boundingHeight) : 1.0f;
    uv.batched = entry.targetX == 0 && entry.targetY == 0 && entry.targetWidth == entry.boundingWidth &&
                 entry.targetHeight == entry.boundingHeight;
    width = float(page->width);
    height = float(page->height);
    left = float(entry.sourceX);
    top = float(entry.sourceY);
  } else {
    return uv;
  }
  if (!uv.batched || width <= 0 || height <= 0) return uv;
  uv.uPerTile = float(set.tileWidth) * uv.s / width;
  uv.vPerTile = float(set.tileHeight) * uv.t / height;
  const float uBorder = float(set.borderX) * uv.s / width, vBorder = float(set.borderY) * uv.t / height;
  uv.uFirst = left / width + uBorder;
  uv.vFirst = top / height + vBorder;
  uv.uStride = 2 * uBorder + uv.uPerTile;
  uv.vStride = 2 * vBorder + uv.vPerTile;
  return uv;
}

void TileMap_Draw(const CLayer* layer, const CLayerTilemapElement& map, float x, float y, float depth) {
  TileSetInfo set;
  if (!TileSet_GetInfo(map.tileSet, set) || !UsableSet(set)) return;
  const TileSetUVs uv = Tileset_GetUVs(set);
  if (uv.texture == nullptr) return;
  if (map.cells.size() < size_t(std::max(map.width, 0)) * size_t(std::max(map.height, 0))) return;
  if (layer != nullptr) {
    x = map.x + layer->x;
    y = map.y + layer->y;
    depth = Draw_GetDepth();
  }
  const uint32_t mask = map.mask & TilemapGlobalMask;
  if (uv.batched) DrawBatched(set, uv, map, mask, x, y, depth);
  else DrawTileByTile(set, uv, map, mask, x, y);
}

void TileMap_DrawTile(int32_t tileSet, uint32_t tileWord, int32_t frame, float x, float y, float depth) {
  TileSetInfo set;
  if (!TileSet_GetInfo(tileSet, set) || !UsableSet(set)) return;
  const TileSetUVs uv = Tileset_GetUVs(set);
  if (uv.texture == nullptr) return;
  const uint32_t word = tileWord & TilemapGlobalMask;
  const int32_t n = ImageTileOf(set, word & TILE_INDEX_MASK, frame);
  if (n == 0) return;
  if (!uv.batched) {
    DrawTileGeneral(set, uv, n, word, x, y);
    return;
  }
  CornerUV corners[4];
  TileCorners(uv, set.columns, n, word, corners);
  auto* quad = static_cast<BatchVertex24*>(Batch_Alloc(ePrim_TriangleList, uv.texture, kTexturedStride, kVerticesPerQuad));
  WriteQuad(quad, x, y, x + float(set.tileWidth), y + float(set.tileHeight), depth, corners);
}

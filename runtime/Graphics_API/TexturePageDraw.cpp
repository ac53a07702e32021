// The quads that draw a texture page or a texture-page entry: the hot path
// of all 2D drawing. Each routine writes its vertices straight into the room
// the batch hands out and computes sine and cosine once per quad.
#include <algorithm>
#include <cmath>

#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Main/RunnerGlobals.h"

namespace {

constexpr float kAngleEpsilon = 0.001f;
constexpr float kGeneralAngleEpsilon = 0.0001f;
// A tiling that would need more tiles than this is cut short rather than
// stalling the frame (a scale just above the cut-off over a large view).
constexpr int64_t kMaxTiles = 1 << 20;

struct Uv {
  float left, top, right, bottom;
};

// Corners TL, TR, BR, BL as (x, y) pairs, from local offsets about an
// anchor, rotated when the angle is large enough to matter.
struct Quad {
  float x[4], y[4];
};

Quad PlaceQuad(float anchorX, float anchorY, float left, float top, float right, float bottom, float angle,
               float epsilon) {
  Quad q;
  const float lx[4] = {left, right, right, left};
  const float ly[4] = {top, top, bottom, bottom};
  if (std::fabs(angle) < epsilon) {
    for (int i = 0; i < 4; ++i) {
      q.x[i] = anchorX + lx[i];
      q.y[i] = anchorY + ly[i];
    }
    return q;
  }
  const float c = std::cos(angle), s = std::sin(angle);
  for (int i = 0; i < 4; ++i) {
    q.x[i] = anchorX + c * lx[i] + s * ly[i];
    q.y[i] = anchorY - s * lx[i] + c * ly[i];
  }
  return q;
}

inline void Put(BatchVertex24& v, float x, float y, float u, float tv, uint32_t colour) {
  v.u = u;
  v.v = tv;
  v.colour = colour;
  v.x = x;
  v.y = y;
  v.z = DrawDepth;
}

// Six vertices in the order given by `order` (indices into TL, TR, BR, BL).
void EmitQuad(Texture* texture, const Quad& q, const Uv& uv, const uint32_t colours[4], const int order[6]) {
  auto* v = static_cast<BatchVertex24*>(Batch_Alloc(ePrim_TriangleList, texture, 24, 6));
  if (v == nullptr) return;
  const float u[4] = {uv.left, uv.right, uv.right, uv.left};
  const float tv[4] = {uv.top, uv.top, uv.bottom, uv.bottom};
  for (int i = 0; i < 6; ++i) {
    const int c = order[i];
    Put(v[i], q.x[c], q.y[c], u[c], tv[c], colours[c]);
  }
}

constexpr int kListOrder[6] = {0, 1, 2, 2, 3, 0};  // TL, TR, BR, BR, BL, TL
constexpr int kPartOrder[6] = {0, 1, 3, 1, 2, 3};  // TL, TR, BL, TR, BR, BL

uint32_t WithAlphaByte(uint32_t colour, uint32_t alphaByte) { return (colour & 0xFFFFFFu) | alphaByte << 24; }

uint32_t RoundedAlphaByte(float alpha) {
  return uint32_t(std::lround(std::clamp(alpha * 255.0f, 0.0f, 255.0f)));
}

void FixZeroTargetSize(TexturePageEntry* entry) {
  if (entry->targetWidth == 0) entry->targetWidth = 1;
  if (entry->targetHeight == 0) entry->targetHeight = 1;
}

Uv EntryUv(const TexturePageEntry* e, const TexturePage* page) {
  return {float(e->sourceX) * page->texelWidth, float(e->sourceY) * page->texelHeight,
          float(e->sourceX + e->sourceWidth) * page->texelWidth, float(e->sourceY + e->sourceHeight) * page->texelHeight};
}

Uv PageUv(const TexturePage* page) {
  return {0.0f, 0.0f, float(page->width) * page->texelWidth, float(page->height) * page->texelHeight};
}

void FillColours(uint32_t out[4], uint32_t colour) { out[0] = out[1] = out[2] = out[3] = colour; }

// A part given in frame units clipped to the trimmed image of an entry:
// the anchor moves by the clipped amount (whole pixels), the size shrinks.
struct ClippedPart {
  float x, y, width, height, localLeft, localTop;
};

bool ClipPart(const TexturePageEntry* e, float left, float top, float width, float height, float x, float y,
              float xScale, float yScale, float angle, ClippedPart* out) {
  const float s = std::sin(angle), c = std::cos(angle);
  ClippedPart p{x, y, width, height, 0.0f, 0.0f};
  if (left < float(e->targetX)) {
    const float d = float(e->targetX) - left;
    p.width -= d;
    p.x += std::trunc(d * c * xScale);
    p.y -= std::trunc(d * s * xScale);
  } else {
    p.localLeft = left - float(e->targetX);
  }
  if (top < float(e->targetY)) {
    const float d = float(e->targetY) - top;
    p.height -= d;
    p.x += std::trunc(d * s * xScale);
    p.y += std::trunc(d * c * yScale);
  } else {
    p.localTop = top - float(e->targetY);
  }
  const float targetWidth = std::max<float>(1.0f, e->targetWidth), targetHeight = std::max<float>(1.0f, e->targetHeight);
  if (p.localLeft + p.width > targetWidth) p.width = targetWidth - p.localLeft;
  if (p.localTop + p.height > targetHeight) p.height = targetHeight - p.localTop;
  *out = p;
  return p.width > 0.0f && p.height > 0.0f;
}

// Column start and count of a tiling along one axis (page tiling).
void PageTileSpan(float position, int32_t tile, bool tiled, float viewStart, float viewSize, int32_t* start,
                  int64_t* count) {
  int32_t first = int32_t(std::lround(position));
  if (!tiled) {
    *start = first;
    *count = 1;
    return;
  }
  first %= tile;
  if (first >= 1) first -= tile;
  while (viewStart > float(first + tile)) first += tile;
  *start = first;
  const float end = viewStart + viewSize;
  *count = first < end ? int64_t(std::ceil((end - float(first)) / float(tile))) : 0;
}

}  // namespace

bool TexturePage_DrawQuad(Texture* texture, const float corners[8], float uLeft, float vTop, float uRight,
                          float vBottom, const uint32_t colours[4]) {
  Quad q;
  for (int i = 0; i < 4; ++i) {
    q.x[i] = corners[2 * i];
    q.y[i] = corners[2 * i + 1];
  }
  EmitQuad(texture, q, {uLeft, vTop, uRight, vBottom}, colours, kListOrder);
  return true;
}

bool TexturePage_Draw(int32_t index, float x, float y) {
  const TexturePage* page = TexturePage_Get(index);
  if (page == nullptr) return false;
  const Quad q = PlaceQuad(x, y, 0, 0, page->width, page->height, 0.0f, kAngleEpsilon);
  EmitQuad(page->texture, q, PageUv(page), PrepareQuadColours(0xFFFFFF, GetDrawAlpha()), kListOrder);
  return true;
}

bool TexturePage_DrawExt(int32_t index, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                         float angle, uint32_t colour, float alpha) {
  TexturePage* page = TexturePage_Get(index);
  if (page == nullptr) return false;
  if (page->width == 0 || page->height == 0) {
    page->width = page->height = 8;
    page->texelWidth = page->texelHeight = 0.125f;
  }
  const float left = -xOrigin * xScale, top = -yOrigin * yScale;
  const Quad q = PlaceQuad(x, y, left, top, left + page->width * xScale, top + page->height * yScale, angle,
                           kAngleEpsilon);
  uint32_t colours[4];
  FillColours(colours, WithAlphaByte(colour, AlphaByte(alpha)));
  EmitQuad(page->texture, q, PageUv(page), colours, kListOrder);
  return true;
}

bool TexturePage_DrawPart(int32_t index, float left, float top, float width, float height, float x, float y,
                          float xScale, float yScale, float angle, uint32_t colour, float alpha) {
  const TexturePage* page = TexturePage_Get(index);
  if (page == nullptr) return false;
  const Quad q = PlaceQuad(x, y, 0, 0, width * xScale, height * yScale, angle, kAngleEpsilon);
  const Uv uv{left * page->texelWidth, top * page->texelHeight, (left + width) * page->texelWidth,
              (top + height) * page->texelHeight};
  uint32_t colours[4];
  FillColours(colours, WithAlphaByte(colour, AlphaByte(alpha)));
  EmitQuad(page->texture, q, uv, colours, kListOrder);
  return true;
}

bool TexturePage_DrawGeneral(int32_t index, float left, float top, float width, float height, float x, float y,
                             float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                             uint32_t c4, float alpha) {
  const TexturePage* page = TexturePage_Get(index);
  if (page == nullptr) return false;
  const Quad q = PlaceQuad(x, y, 0, 0, width * xScale, height * yScale, angle, kGeneralAngleEpsilon);
  const Uv uv{left * page->texelWidth, top * page->texelHeight, (left + width) * page->texelWidth,
              (top + height) * page->texelHeight};
  const uint32_t a = AlphaByte(alpha);
  const uint32_t colours[4] = {WithAlphaByte(c1, a), WithAlphaByte(c2, a), WithAlphaByte(c3, a),
                               WithAlphaByte(c4, a)};
  EmitQuad(page->texture, q, uv, colours, kListOrder);
  return true;
}

bool TexturePage_DrawTiled(int32_t index, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                           bool hTiled, bool vTiled, float viewX, float viewY, float viewW, float viewH,
                           uint32_t colour, float alpha) {
  const TexturePage* page = TexturePage_Get(index);
  if (page == nullptr) return false;
  const int32_t tw = int32_t(float(page->width) * xScale), th = int32_t(float(page->height) * yScale);
  if (tw <= 0 || th <= 0) return false;
  int32_t x0, y0;
  int64_t columns, rows;
  PageTileSpan(x, tw, hTiled, viewX, viewW, &x0, &columns);
  PageTileSpan(y, th, vTiled, viewY, viewH, &y0, &rows);
  if (columns * rows > kMaxTiles) rows = std::max<int64_t>(1, kMaxTiles / std::max<int64_t>(columns, 1));
  uint32_t colours[4];
  FillColours(colours, WithAlphaByte(colour, RoundedAlphaByte(alpha)));
  const Uv uv = PageUv(page);
  for (int64_t r = 0; r < rows; ++r) {
    for (int64_t k = 0; k < std::min(columns, kMaxTiles); ++k) {
      const float left = float(x0 + k * tw) - xOrigin * xScale, top = float(y0 + r * th) - yOrigin * yScale;
      const Quad q = PlaceQuad(0, 0, left, top, left + page->width * xScale, top + page->height * yScale, 0.0f,
                               kAngleEpsilon);
      EmitQuad(page->texture, q, uv, colours, kListOrder);
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Entries

bool TPE_Draw(TexturePageEntry* entry, float x, float y) {
  const TexturePage* page = TexturePageEntry_GetPage(entry);
  if (page == nullptr) return false;
  FixZeroTargetSize(entry);
  const float left = x + entry->targetX, top = y + entry->targetY;
  const Quad q = PlaceQuad(left, top, 0, 0, entry->targetWidth, entry->targetHeight, 0.0f, kAngleEpsilon);
  EmitQuad(page->texture, q, EntryUv(entry, page), PrepareQuadColours(0xFFFFFF, GetDrawAlpha()), kListOrder);
  return true;
}

bool TPE_DrawExt(TexturePageEntry* entry, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                 float angle, uint32_t colour, float alpha) {
  const TexturePage* page = TexturePageEntry_GetPage(entry);
  if (page == nullptr) return false;
  const uint32_t* colours = PrepareQuadColours(colour, alpha);
  FixZeroTargetSize(entry);
  const float left = -(xOrigin - entry->targetX) * xScale, top = -(yOrigin - entry->targetY) * yScale;
  const Quad q = PlaceQuad(x, y, left, top, left + entry->targetWidth * xScale, top + entry->targetHeight * yScale,
                           angle, kAngleEpsilon);
  EmitQuad(page->texture, q, EntryUv(entry, page), colours, kListOrder);
  return true;
}

bool TPE_DrawStretched(const TexturePageEntry* entry, const float corners[8], uint32_t colour, float alpha) {
  const TexturePage* page = TexturePageEntry_GetPage(entry);
  if (page == nullptr) return false;
  Quad q;
  for (int i = 0; i < 4; ++i) {
    q.x[i] = corners[2 * i];
    q.y[i] = corners[2 * i + 1];
  }
  EmitQuad(page->texture, q, EntryUv(entry, page), PrepareQuadColours(colour, alpha), kListOrder);
  return true;
}

bool TPE_DrawPart(const TexturePageEntry* entry, float left, float top, float width, float height, float x, float y,
                  float xScale, float yScale, float angle, uint32_t colour, float alpha) {
  const TexturePage* page = TexturePageEntry_GetPage(entry);
  if (page == nullptr) return false;
  const uint32_t* colours = PrepareQuadColours(colour, alpha);
  ClippedPart p;
  if (!ClipPart(entry, left, top, width, height, x, y, xScale, yScale, angle, &p)) return true;
  const Quad q = PlaceQuad(p.x, p.y, 0, 0, p.width * xScale, p.height * yScale, angle, kAngleEpsilon);
  const float rx = float(entry->sourceWidth) / std::max<float>(1.0f, entry->targetWidth);
  const float ry = float(entry->sourceHeight) / std::max<float>(1.0f, entry->targetHeight);
  const float u0 = entry->sourceX + rx * p.localLeft, v0 = entry->sourceY + ry * p.localTop;
  const Uv uv{u0 * page->texelWidth, v0 * page->texelHeight, (u0 + rx * p.width) * page->texelWidth,
              (v0 + ry * p.height) * page->texelHeight};
  EmitQuad(page->texture, q, uv, colours, kPartOrder);
  return true;
}

bool TPE_DrawGeneral(const TexturePageEntry* entry, float left, float top, float width, float height, float x,
                     float y, float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                     uint32_t c4, float alpha) {
  const TexturePage* page = TexturePageEntry_GetPage(entry);
  if (page == nullptr) return false;
  const uint32_t a = RoundedAlphaByte(alpha);
  uint32_t colours[4] = {WithAlphaByte(c1, a), WithAlphaByte(c2, a), WithAlphaByte(c3, a), WithAlphaByte(c4, a)};
  if (GetCornerIdEnabled()) MarkCornerIds(colours);
  ClippedPart p;
  if (!ClipPart(entry, left, top, width, height, x, y, xScale, yScale, angle, &p)) return true;
  const Quad q = PlaceQuad(p.x, p.y, 0, 0, p.width * xScale, p.height * yScale, angle, kGeneralAngleEpsilon);
  const float u0 = (entry->sourceX + p.localLeft) * page->texelWidth;
  const float v0 = (entry->sourceY + p.localTop) * page->texelHeight;
  const Uv uv{u0, v0, u0 + p.width * page->texelWidth, v0 + p.height * page->texelHeight};
  EmitQuad(page->texture, q, uv, colours, kListOrder);
  return true;
}

bool TPE_DrawTiled(const TexturePageEntry* entry, float xOrigin, float yOrigin, float x, float y, float xScale,
                   float yScale, bool hTiled, bool vTiled, float, float, float, float, uint32_t colour, float alpha) {
  const TexturePage* page = TexturePageEntry_GetPage(entry);
  if (page == nullptr || xScale < 0.0001f || yScale < 0.0001f) return false;
  const Camera* camera = CameraManager_GetActive();
  if ((NewDataFormat && camera != nullptr && !Camera_IsOrthographic(camera)) || (!hTiled && !vTiled)) {
    return TPE_DrawExt(const_cast<TexturePageEntry*>(entry), xOrigin, yOrigin, x, y, xScale, yScale, 0.0f, colour,
                       alpha);
  }
  const float viewLeft = float(GraphicsFrontEnd.visibleLeft), viewTop = float(GraphicsFrontEnd.visibleTop);
  const float viewRight = float(GraphicsFrontEnd.visibleRight), viewBottom = float(GraphicsFrontEnd.visibleBottom);
  const float tw = entry->boundingWidth * xScale, th = entry->boundingHeight * yScale;
  if (tw <= 0.0f || th <= 0.0f) return true;
  float x0 = x, y0 = y;
  int64_t columns = 1, rows = 1;
  if (hTiled) {
    x0 = std::fmod(x - viewLeft, tw) + viewLeft - tw;
    columns = int64_t((viewRight - viewLeft + tw - 1.0f) / tw + 2.0f);
  }
  if (vTiled) {
    y0 = std::fmod(y - viewTop, th) + viewTop - th;
    rows = int64_t((viewBottom - viewTop + th - 1.0f) / th + 2.0f);
  }
  columns = std::clamp<int64_t>(columns, 0, kMaxTiles);
  rows = std::clamp<int64_t>(rows, 0, std::max<int64_t>(1, kMaxTiles / std::max<int64_t>(columns, 1)));
  const uint32_t* c = PrepareQuadColours(colour, alpha);
  const uint32_t colours[4] = {c[0], c[1], c[2], c[3]};
  const Uv uv = EntryUv(entry, page);
  int64_t remaining = rows * columns * 6;
  BatchVertex24* v = nullptr;
  int64_t room = 0;
  for (int64_t r = 0; r < rows; ++r) {
    const float top = y0 + entry->targetY * yScale + float(r) * th, bottom = top + entry->targetHeight * yScale;
    for (int64_t k = 0; k < columns; ++k) {
      if (room == 0) {
        int64_t n = std::min<int64_t>(remaining, Batch_GetMaxVertices());
        if (n > 6) n -= n % 6;
        v = static_cast<BatchVertex24*>(Batch_Alloc(ePrim_TriangleList, page->texture, 24, int32_t(n)));
        room = n;
      }
      const float left = x0 + entry->targetX * xScale + float(k) * tw, right = left + entry->targetWidth * xScale;
      // BL, TL, TR, TR, BR, BL with corner 0 at the bottom left.
      Put(v[0], left, bottom, uv.left, uv.bottom, colours[0]);
      Put(v[1], left, top, uv.left, uv.top, colours[1]);
      Put(v[2], right, top, uv.right, uv.top, colours[2]);
      Put(v[3], right, top, uv.right, uv.top, colours[2]);
      Put(v[4], right, bottom, uv.right, uv.bottom, colours[3]);
      Put(v[5], left, bottom, uv.left, uv.bottom, colours[0]);
      v += 6;
      room -= 6;
      remaining -= 6;
    }
  }
  return true;
}

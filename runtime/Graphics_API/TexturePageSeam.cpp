#include "runtime/Graphics_API/TexturePageSeam.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "runtime/Graphics/DrawColourSeam.h"
#include "runtime/Graphics/Graphics_Bitmap32.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Support/Console.h"

namespace {

std::vector<TexturePage*>& Pages() {
  static std::vector<TexturePage*> pages;
  return pages;
}

float drawDepth = 0.0f;

int32_t AllocSlot() {
  std::vector<TexturePage*>& pages = Pages();
  for (size_t i = 0; i < pages.size(); ++i)
    if (!pages[i]->inUse) return int32_t(i);
  pages.push_back(new TexturePage{});
  return int32_t(pages.size() - 1);
}

int32_t AddTexture(Texture* texture, int32_t width, int32_t height) {
  const int32_t index = AllocSlot();
  TexturePage* page = Pages()[size_t(index)];
  page->texture = texture;
  page->width = int16_t(width);
  page->height = int16_t(height);
  page->texelWidth = texture && texture->width > 0 ? 1.0f / float(texture->width) : 1.0f;
  page->texelHeight = texture && texture->height > 0 ? 1.0f / float(texture->height) : 1.0f;
  page->inUse = 1;
  if (texture) texture->page = index;
  return index;
}

struct Corners {
  float x[4], y[4];  // TL, TR, BR, BL
};

// Local corners (left, top)..(right, bottom) about the anchor, turned by
// the angle (radians) unless it is below the threshold.
Corners Place(float x, float y, float left, float top, float right, float bottom, float angle, float threshold) {
  const float lx[4] = {left, right, right, left}, ly[4] = {top, top, bottom, bottom};
  Corners c;
  if (std::fabs(angle) < threshold) {
    for (int i = 0; i < 4; ++i) {
      c.x[i] = x + lx[i];
      c.y[i] = y + ly[i];
    }
    return c;
  }
  const float s = std::sin(angle), k = std::cos(angle);
  for (int i = 0; i < 4; ++i) {
    c.x[i] = x + k * lx[i] + s * ly[i];
    c.y[i] = y - s * lx[i] + k * ly[i];
  }
  return c;
}

bool Emit(Texture* texture, const Corners& c, float u0, float v0, float u1, float v1, uint32_t c1, uint32_t c2,
          uint32_t c3, uint32_t c4) {
  return TexturePage_DrawQuad(texture, c.x[0], c.y[0], c.x[1], c.y[1], c.x[2], c.y[2], c.x[3], c.y[3], u0, v0, u1, v1,
                              c1, c2, c3, c4);
}

TexturePage* EntryPage(const TexturePageEntry* entry) {
  return entry ? TexturePage_Get(entry->page) : nullptr;
}

uint32_t RoundedAlphaByte(float alpha) {
  return uint32_t(std::lround(std::clamp(alpha * 255.0f, 0.0f, 255.0f)));
}

// A part of an entry given in frame units, clipped to the trimmed image:
// the anchor moves by what the left and top clips take away.
struct ClippedPart {
  float localLeft, localTop, width, height, x, y;
};
bool ClipPart(const TexturePageEntry& e, float left, float top, float width, float height, float x, float y,
              float xScale, float yScale, float angle, ClippedPart& part) {
  const float s = std::sin(angle), c = std::cos(angle);
  part = {left - e.targetX, top - e.targetY, width, height, x, y};
  if (left < e.targetX) {
    const float d = float(e.targetX) - left;
    part.width -= d;
    part.localLeft = 0;
    part.x += std::trunc(d * c * xScale);
    part.y -= std::trunc(d * s * xScale);
  }
  if (top < e.targetY) {
    const float d = float(e.targetY) - top;
    part.height -= d;
    part.localTop = 0;
    part.x += std::trunc(d * s * xScale);
    part.y += std::trunc(d * c * yScale);
  }
  part.width = std::min(part.width, float(e.targetWidth) - part.localLeft);
  part.height = std::min(part.height, float(e.targetHeight) - part.localTop);
  return part.width > 0 && part.height > 0;
}

void ReportTiledMissing() {
  static bool reported = false;
  if (reported) return;
  reported = true;
  DebugConsole->Output("Tiled drawing of texture pages is not built yet\n");
}

}  // namespace

uint32_t Colour_WithAlphaByte(uint32_t colour, float alpha) {
  const float scaled = alpha * 255.0f;
  const uint32_t byte = scaled < 0.0f ? 0 : scaled >= 256.0f ? 255 : uint32_t(scaled);
  return (colour & 0xFFFFFF) | byte << 24;
}

int32_t TexturePage_CreateFromPixels(int32_t width, int32_t height, const uint32_t* pixels) {
  Texture* texture = Texture_CreateFromRGBA(pixels, width, height, nullptr);
  return AddTexture(texture, width, height);
}

int32_t TexturePage_CreateFromBitmap(const CBitmap32* bitmap) {
  if (bitmap == nullptr || !bitmap->IsValid()) return -1;
  return TexturePage_CreateFromPixels(bitmap->GetWidth(), bitmap->GetHeight(), bitmap->Pixels());
}

int32_t TexturePage_CreateTarget(int32_t width, int32_t height, bool renderTarget, bool, int32_t) {
  Texture* texture = Texture_Create(width, height, 0, renderTarget ? kCreateRenderTarget : 0, 6);
  return AddTexture(texture, width, height);
}

bool TexturePage_Exists(int32_t index) {
  return index >= 0 && size_t(index) < Pages().size() && Pages()[size_t(index)]->inUse;
}

TexturePage* TexturePage_Get(int32_t index) { return TexturePage_Exists(index) ? Pages()[size_t(index)] : nullptr; }

Texture* TexturePage_GetTexture(int32_t index) {
  TexturePage* page = TexturePage_Get(index);
  return page ? page->texture : nullptr;
}

TexturePage* TexturePage_Prepare(int32_t index) { return TexturePage_Get(index); }

void TexturePage_Free(int32_t index) {
  TexturePage* page = TexturePage_Get(index);
  if (page == nullptr) return;
  if (page->texture) Texture_Free(page->texture);
  *page = TexturePage{};
}

void TexturePage_FreeAll() {
  for (TexturePage* page : Pages()) {
    if (page->inUse && page->texture) Texture_Free(page->texture);
    delete page;
  }
  Pages().clear();
}

void Draw_SetDepth(float depth) { drawDepth = std::clamp(depth, -16000.0f, 16000.0f); }
float Draw_GetDepth() { return drawDepth; }

bool TexturePage_DrawQuad(Texture* texture, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                          float y4, float uLeft, float vTop, float uRight, float vBottom, uint32_t c1, uint32_t c2,
                          uint32_t c3, uint32_t c4) {
  auto* v = static_cast<float*>(Batch_Alloc(ePrim_TriangleList, texture, 24, 6));
  if (v == nullptr) return false;
  const float z = drawDepth;
  auto put = [&](float* at, float u, float vv, uint32_t colour, float x, float y) {
    at[0] = u;
    at[1] = vv;
    std::memcpy(at + 2, &colour, 4);
    at[3] = x;
    at[4] = y;
    at[5] = z;
  };
  put(v, uLeft, vTop, c1, x1, y1);
  put(v + 6, uRight, vTop, c2, x2, y2);
  put(v + 12, uRight, vBottom, c3, x3, y3);
  put(v + 18, uRight, vBottom, c3, x3, y3);
  put(v + 24, uLeft, vBottom, c4, x4, y4);
  put(v + 30, uLeft, vTop, c1, x1, y1);
  return true;
}

bool TPE_Draw(TexturePageEntry* entry, float x, float y) {
  return TPE_DrawExt(entry, 0, 0, x, y, 1, 1, 0, 0xFFFFFF, GetDrawAlpha());
}

bool TPE_DrawExt(TexturePageEntry* entry, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                 float angle, uint32_t colour, float alpha) {
  TexturePage* page = EntryPage(entry);
  if (page == nullptr) return false;
  if (entry->targetWidth == 0) entry->targetWidth = 1;
  if (entry->targetHeight == 0) entry->targetHeight = 1;
  const float left = -(xOrigin - entry->targetX) * xScale, top = -(yOrigin - entry->targetY) * yScale;
  const Corners c = Place(x, y, left, top, left + entry->targetWidth * xScale, top + entry->targetHeight * yScale,
                          angle, 0.001f);
  const uint32_t col = Colour_WithAlphaByte(colour, alpha);
  return Emit(page->texture, c, entry->sourceX * page->texelWidth, entry->sourceY * page->texelHeight,
              (entry->sourceX + entry->sourceWidth) * page->texelWidth,
              (entry->sourceY + entry->sourceHeight) * page->texelHeight, col, col, col, col);
}

bool TPE_DrawPart(TexturePageEntry* entry, float left, float top, float width, float height, float x, float y,
                  float xScale, float yScale, float angle, uint32_t colour, float alpha) {
  const uint32_t col = Colour_WithAlphaByte(colour, alpha);
  return TPE_DrawGeneral(entry, left, top, width, height, x, y, xScale, yScale, angle, col, col, col, col, alpha);
}

bool TPE_DrawGeneral(TexturePageEntry* entry, float left, float top, float width, float height, float x, float y,
                     float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                     float alpha) {
  TexturePage* page = EntryPage(entry);
  if (page == nullptr) return false;
  ClippedPart part;
  if (!ClipPart(*entry, left, top, width, height, x, y, xScale, yScale, angle, part)) return true;
  const uint32_t a = RoundedAlphaByte(alpha) << 24;
  const Corners c = Place(part.x, part.y, 0, 0, part.width * xScale, part.height * yScale, angle, 0.0001f);
  const float u0 = (entry->sourceX + part.localLeft) * page->texelWidth;
  const float v0 = (entry->sourceY + part.localTop) * page->texelHeight;
  return Emit(page->texture, c, u0, v0, u0 + part.width * page->texelWidth, v0 + part.height * page->texelHeight,
              (c1 & 0xFFFFFF) | a, (c2 & 0xFFFFFF) | a, (c3 & 0xFFFFFF) | a, (c4 & 0xFFFFFF) | a);
}

bool TPE_DrawTiled(TexturePageEntry* entry, float, float, float, float, float, float, bool, bool, float, float, float,
                   float, uint32_t, float) {
  ReportTiledMissing();
  return EntryPage(entry) != nullptr;
}

bool TexturePage_Draw(int32_t page, float x, float y) {
  return TexturePage_DrawExt(page, 0, 0, x, y, 1, 1, 0, 0xFFFFFF, GetDrawAlpha());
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
  const Corners c = Place(x, y, left, top, left + page->width * xScale, top + page->height * yScale, angle, 0.001f);
  const uint32_t col = Colour_WithAlphaByte(colour, alpha);
  return Emit(page->texture, c, 0, 0, page->width * page->texelWidth, page->height * page->texelHeight, col, col, col,
              col);
}

bool TexturePage_DrawPart(int32_t page, float left, float top, float width, float height, float x, float y,
                          float xScale, float yScale, float angle, uint32_t colour, float alpha) {
  return TexturePage_DrawGeneral(page, left, top, width, height, x, y, xScale, yScale, angle, colour, colour, colour,
                                 colour, alpha);
}

bool TexturePage_DrawGeneral(int32_t index, float left, float top, float width, float height, float x, float y,
                             float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                             uint32_t c4, float alpha) {
  TexturePage* page = TexturePage_Get(index);
  if (page == nullptr) return false;
  const Corners c = Place(x, y, 0, 0, width * xScale, height * yScale, angle, 0.0001f);
  return Emit(page->texture, c, left * page->texelWidth, top * page->texelHeight, (left + width) * page->texelWidth,
              (top + height) * page->texelHeight, Colour_WithAlphaByte(c1, alpha), Colour_WithAlphaByte(c2, alpha),
              Colour_WithAlphaByte(c3, alpha), Colour_WithAlphaByte(c4, alpha));
}

bool TexturePage_DrawTiled(int32_t page, float, float, float, float, float, float, bool, bool, float, float, float,
                           float, uint32_t, float) {
  ReportTiledMissing();
  return TexturePage_Exists(page);
}

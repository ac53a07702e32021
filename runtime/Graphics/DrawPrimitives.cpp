#include "runtime/Graphics/DrawPrimitives.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/Graphics_API/Colour.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Support/Error.h"

float DrawDepth = 0.0f;

namespace {

// Filled shapes add this to their far edges so that they cover the last pixel
// column and row (pixel x spans [x, x + 1) and is sampled at its centre).
constexpr float kPixelOffset = 1.0f;
// One-pixel primitives (points, lines and outlines) sit on pixel centres: a
// point or line on a pixel boundary would be dropped or land a pixel off,
// depending on the rasteriser's tie rules.
constexpr float kPixelCentre = 0.5f;
constexpr int32_t kMaxPrecision = 64;

struct DrawStateValues {
  uint32_t colour = 0xFF000000u;
  uint32_t alphaByte = 255;
  int32_t precision = 24;
  float cosTable[kMaxPrecision + 1];
  float sinTable[kMaxPrecision + 1];
  bool cornerIds = false;
} state;

struct QuadColourCache {
  float whiteAlpha = 1.0f;
  uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  uint32_t whiteIds[4];
  uint32_t tinted[4];
} quadColours;

struct UserPrimitive {
  int32_t kind = 0;
  int32_t page = -1;
  const TexturePageEntry* entry = nullptr;
  float textureWidth = 1.0f, textureHeight = 1.0f;
  int32_t count = 0;
  BatchVertex24 vertices[kPrimitiveMaxVertices];
} primitive;

uint32_t WithDrawAlpha(uint32_t colour) { return (colour & 0xFFFFFFu) | state.alphaByte << 24; }

BatchVertex16* Alloc16(int32_t kind, int32_t count) {
  return static_cast<BatchVertex16*>(Batch_Alloc(kind, Texture_GetWhite(), 16, count));
}
BatchVertex24* Alloc24(int32_t kind, int32_t count) {
  return static_cast<BatchVertex24*>(Batch_Alloc(kind, Texture_GetWhite(), 24, count));
}

inline void Put16(BatchVertex16& v, float x, float y, uint32_t colour) { v = {x, y, DrawDepth, colour}; }
inline void Put24(BatchVertex24& v, float x, float y, uint32_t colour) { v = {0.0f, 0.0f, colour, x, y, DrawDepth}; }

// Adds 0.01 to a whole number so that the far edge of a filled shape covers
// the last pixel column or row.
float NudgeWhole(float value) { return value == std::floor(value) ? value + 0.01f : value; }

void Order(float& a, float& b) {
  if (a > b) std::swap(a, b);
}

void RebuildCircleTable() {
  for (int32_t i = 0; i <= state.precision; ++i) {
    const float angle = (float(i) * 2.0f * float(M_PI)) / float(state.precision);
    state.cosTable[i] = std::cos(angle);
    state.sinTable[i] = std::sin(angle);
  }
}

void CornerMarks(const uint32_t in[4], uint32_t out[4]) {
  for (int i = 0; i < 4; ++i) {
    uint32_t c = in[i] & ~0x00010001u;
    if (i & 1) c |= 0x1u;
    if (i & 2) c |= 0x10000u;
    out[i] = c;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// State

void SetDrawColour(uint32_t colour) { state.colour = WithDrawAlpha(colour); }

void SetDrawAlpha(float alpha) {
  state.alphaByte = uint32_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
  state.colour = WithDrawAlpha(state.colour);
}

float GetDrawAlpha() { return float(state.alphaByte) / 255.0f; }
uint32_t GetDrawColour() { return state.colour; }
int32_t GetCirclePrecision() { return state.precision; }

void SetCirclePrecision(int32_t n) {
  state.precision = std::clamp(n, 4, kMaxPrecision) / 4 * 4;
  RebuildCircleTable();
}

void InitCirclePrecision() { SetCirclePrecision(24); }
void SetCornerIdEnabled(bool enabled) { state.cornerIds = enabled; }
bool GetCornerIdEnabled() { return state.cornerIds; }

uint32_t MakeColourRGB(int32_t r, int32_t g, int32_t b) {
  return uint32_t(r & 0xFF) | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF) << 16;
}

uint32_t AlphaByte(float alpha) {
  const float scaled = alpha * 255.0f;
  if (!(scaled >= 0.0f)) return 0;
  if (scaled >= 256.0f) return 255;
  return std::min(255u, uint32_t(scaled));
}

uint32_t Colour_WithAlpha(uint32_t colour, float alpha) { return (colour & 0xFFFFFFu) | AlphaByte(alpha) << 24; }

void MarkCornerIds(uint32_t colours[4]) {
  uint32_t marked[4];
  CornerMarks(colours, marked);
  std::memcpy(colours, marked, sizeof marked);
}

const uint32_t* PrepareQuadColours(uint32_t colour, float alpha) {
  if ((colour & 0xFFFFFFu) == 0xFFFFFFu) {
    if (std::fabs(alpha - quadColours.whiteAlpha) > 0.0001f) {
      quadColours.whiteAlpha = alpha;
      const uint32_t white = Colour_WithAlpha(0xFFFFFF, alpha);
      for (uint32_t& c : quadColours.white) c = white;
      CornerMarks(quadColours.white, quadColours.whiteIds);
    }
    return state.cornerIds ? quadColours.whiteIds : quadColours.white;
  }
  const uint32_t tinted = Colour_WithAlpha(colour, alpha);
  for (uint32_t& c : quadColours.tinted) c = tinted;
  if (state.cornerIds) MarkCornerIds(quadColours.tinted);
  return quadColours.tinted;
}

void ResetDrawState() {
  state.colour = 0xFF000000u;
  state.alphaByte = 255;
  state.cornerIds = false;
  InitCirclePrecision();
  quadColours = QuadColourCache();
  CornerMarks(quadColours.white, quadColours.whiteIds);
  DrawDepth = 0.0f;
  primitive.count = 0;
  primitive.kind = 0;
}

// ---------------------------------------------------------------------------
// Points and lines

void DrawPoint(float x, float y) { DrawPointColour(x, y, state.colour); }

void DrawPointColour(float x, float y, uint32_t colour) {
  if (BatchVertex16* v = Alloc16(ePrim_PointList, 1)) Put16(v[0], x + kPixelCentre, y + kPixelCentre, WithDrawAlpha(colour));
}

void DrawLine(float x1, float y1, float x2, float y2) { DrawLineColour(x1, y1, x2, y2, state.colour, state.colour); }

void DrawLineColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2) {
  if (BatchVertex16* v = Alloc16(ePrim_LineList, 2)) {
    Put16(v[0], x1 + kPixelCentre, y1 + kPixelCentre, WithDrawAlpha(c1));
    Put16(v[1], x2 + kPixelCentre, y2 + kPixelCentre, WithDrawAlpha(c2));
  }
}

void DrawLineWidth(float x1, float y1, float x2, float y2, float width) {
  DrawLineWidthColour(x1, y1, x2, y2, width, state.colour, state.colour);
}

void DrawLineWidthColour(float x1, float y1, float x2, float y2, float width, uint32_t c1, uint32_t c2) {
  const float length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  if (length == 0.0f) return;
  const float h = width / 2.0f;
  const float dx = (y2 - y1) * h / length, dy = (x2 - x1) * h / length;
  const float px1 = x1 + kPixelCentre, py1 = y1 + kPixelCentre, px2 = x2 + kPixelCentre, py2 = y2 + kPixelCentre;
  const uint32_t a = WithDrawAlpha(c1), b = WithDrawAlpha(c2);
  if (BatchVertex16* v = Alloc16(ePrim_TriangleFan, 4)) {
    Put16(v[0], px1 - dx, py1 + dy, a);
    Put16(v[1], px2 - dx, py2 + dy, b);
    Put16(v[2], px2 + dx, py2 - dy, b);
    Put16(v[3], px1 + dx, py1 - dy, a);
  }
}

void DrawArrow(float x1, float y1, float x2, float y2, float size) {
  const float length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  if (length == 0.0f) return;
  DrawLine(x1, y1, x2, y2);
  const float s = std::min(size, length);
  const float a = (x2 - x1) * s / length, b = (y2 - y1) * s / length;
  if (BatchVertex24* v = Alloc24(ePrim_TriangleList, 3)) {
    const float o = kPixelCentre;
    Put24(v[0], x2 - a - b / 3.0f + o, y2 - b + a / 3.0f + o, state.colour);
    Put24(v[1], x2 + o, y2 + o, state.colour);
    Put24(v[2], x2 - a + b / 3.0f + o, y2 - b - a / 3.0f + o, state.colour);
  }
}

// ---------------------------------------------------------------------------
// Rectangles and triangles

void DrawRectangle(float x1, float y1, float x2, float y2, bool outline) {
  Order(x1, x2);
  Order(y1, y2);
  const uint32_t c = state.colour;
  if (outline) {
    const float l = x1 + kPixelCentre, t = y1 + kPixelCentre, r = x2 + kPixelCentre, b = y2 + kPixelCentre;
    const float xs[5] = {l, r, r, l, l}, ys[5] = {t, t, b, b, t};
    if (BatchVertex24* v = Alloc24(ePrim_LineStrip, 5))
      for (int i = 0; i < 5; ++i) Put24(v[i], xs[i], ys[i], c);
    if (BatchVertex24* v = Alloc24(ePrim_PointList, 4))
      for (int i = 0; i < 4; ++i) Put24(v[i], xs[i], ys[i], c);
    return;
  }
  const float r = x2 + kPixelOffset, b = y2 + kPixelOffset;
  if (BatchVertex24* v = Alloc24(ePrim_TriangleList, 6)) {
    Put24(v[0], x1, y1, c);
    Put24(v[1], r, y1, c);
    Put24(v[2], r, b, c);
    Put24(v[3], r, b, c);
    Put24(v[4], x1, b, c);
    Put24(v[5], x1, y1, c);
  }
}

void DrawRectangleColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                         bool outline) {
  x2 += kPixelOffset;
  y2 += kPixelOffset;
  Order(x1, x2);
  Order(y1, y2);
  x2 = NudgeWhole(x2);
  y2 = NudgeWhole(y2);
  const float xs[5] = {x1, x2, x2, x1, x1}, ys[5] = {y1, y1, y2, y2, y1};
  const uint32_t cs[5] = {WithDrawAlpha(c1), WithDrawAlpha(c2), WithDrawAlpha(c3), WithDrawAlpha(c4),
                          WithDrawAlpha(c1)};
  if (BatchVertex24* v = Alloc24(outline ? ePrim_LineStrip : ePrim_TriangleFan, 5))
    for (int i = 0; i < 5; ++i) Put24(v[i], xs[i], ys[i], cs[i]);
}

void DrawTriangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline) {
  DrawTriangleColour(x1, y1, x2, y2, x3, y3, state.colour, state.colour, state.colour, outline);
}

void DrawTriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t c1, uint32_t c2,
                        uint32_t c3, bool outline) {
  const float o = outline ? kPixelCentre : kPixelOffset;
  const float xs[4] = {x1 + o, x2 + o, x3 + o, x1 + o}, ys[4] = {y1 + o, y2 + o, y3 + o, y1 + o};
  const uint32_t cs[4] = {WithDrawAlpha(c1), WithDrawAlpha(c2), WithDrawAlpha(c3), WithDrawAlpha(c1)};
  const int32_t count = outline ? 4 : 3;
  if (BatchVertex24* v = Alloc24(outline ? ePrim_LineStrip : ePrim_TriangleList, count))
    for (int i = 0; i < count; ++i) Put24(v[i], xs[i], ys[i], cs[i]);
}

// ---------------------------------------------------------------------------
// Curved shapes

void TessellateEllipse(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline) {
  x1 += kPixelOffset;
  y1 += kPixelOffset;
  x2 += kPixelOffset;
  y2 += kPixelOffset;
  const float cx = (x1 + x2) / 2.0f, cy = (y1 + y2) / 2.0f;
  const float rx = std::fabs(x2 - x1) / 2.0f, ry = std::fabs(y2 - y1) / 2.0f;
  const int32_t n = state.precision;
  if (outline) {
    if (BatchVertex16* v = Alloc16(ePrim_LineStrip, n + 1))
      for (int32_t i = 0; i <= n; ++i) Put16(v[i], cx + state.cosTable[i] * rx, cy + state.sinTable[i] * ry, edge);
    return;
  }
  if (BatchVertex16* v = Alloc16(ePrim_TriangleList, 3 * n)) {
    for (int32_t i = 0; i < n; ++i) {
      Put16(v[3 * i], cx, cy, centre);
      Put16(v[3 * i + 1], cx + state.cosTable[i] * rx, cy + state.sinTable[i] * ry, edge);
      Put16(v[3 * i + 2], cx + state.cosTable[i + 1] * rx, cy + state.sinTable[i + 1] * ry, edge);
    }
  }
}

void TessellateRoundRect(float x1, float y1, float x2, float y2, float xrad, float yrad, uint32_t centre,
                         uint32_t edge, bool outline) {
  x1 += kPixelOffset;
  y1 += kPixelOffset;
  x2 += kPixelOffset;
  y2 += kPixelOffset;
  const float w = std::fabs(x2 - x1), h = std::fabs(y2 - y1);
  const float radiusX = std::min(w, xrad), radiusY = std::min(h, yrad);
  const float cx = (x1 + x2) / 2.0f, cy = (y1 + y2) / 2.0f;
  const float ex = w / 2.0f - radiusX / 2.0f, ey = h / 2.0f - radiusY / 2.0f;
  const int32_t n = state.precision, quarter = n / 4;
  BatchVertex24* v = Alloc24(outline ? ePrim_LineStrip : ePrim_TriangleFan, n + 6);
  if (v == nullptr) return;
  Put24(v[0], cx, cy, centre);
  const float cornerX[4] = {cx + ex, cx - ex, cx - ex, cx + ex}, cornerY[4] = {cy + ey, cy + ey, cy - ey, cy - ey};
  int32_t out = 1;
  for (int corner = 0; corner < 4; ++corner) {
    for (int32_t i = corner * quarter; i <= (corner + 1) * quarter; ++i) {
      Put24(v[out++], cornerX[corner] + state.cosTable[i] * radiusX / 2.0f,
            cornerY[corner] + state.sinTable[i] * radiusY / 2.0f, edge);
    }
  }
  v[out] = v[1];
  if (outline) v[0] = v[1];
}

void DrawCircle(float x, float y, float r, bool outline) {
  TessellateEllipse(x - r, y - r, x + r, y + r, state.colour, state.colour, outline);
}

void DrawCircleColour(float x, float y, float r, uint32_t c1, uint32_t c2, bool outline) {
  TessellateEllipse(x - r, y - r, x + r, y + r, WithDrawAlpha(c1), WithDrawAlpha(c2), outline);
}

void DrawEllipse(float x1, float y1, float x2, float y2, bool outline) {
  TessellateEllipse(x1, y1, x2, y2, state.colour, state.colour, outline);
}

void DrawEllipseColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, bool outline) {
  TessellateEllipse(x1, y1, x2, y2, WithDrawAlpha(c1), WithDrawAlpha(c2), outline);
}

namespace {

void RoundRect(float x1, float y1, float x2, float y2, float xrad, float yrad, uint32_t centre, uint32_t edge,
               bool outline) {
  Order(x1, x2);
  Order(y1, y2);
  TessellateRoundRect(x1, y1, NudgeWhole(x2), NudgeWhole(y2), xrad, yrad, centre, edge, outline);
}

}  // namespace

void DrawRoundRect(float x1, float y1, float x2, float y2, float xrad, float yrad, bool outline) {
  RoundRect(x1, y1, x2, y2, xrad, yrad, state.colour, state.colour, outline);
}

void DrawRoundRectColour(float x1, float y1, float x2, float y2, float xrad, float yrad, uint32_t c1, uint32_t c2,
                         bool outline) {
  RoundRect(x1, y1, x2, y2, xrad, yrad, WithDrawAlpha(c1), WithDrawAlpha(c2), outline);
}

// ---------------------------------------------------------------------------
// Widgets

void DrawButton(float x1, float y1, float x2, float y2, bool up) {
  const uint32_t highlight = up ? 0xFFFFFFu : 0x808080u, shadow = up ? 0x808080u : 0xFFFFFFu;
  DrawTriangleColour(x1, y1, x2, y1, x1, y2, highlight, highlight, highlight, false);
  DrawTriangleColour(x1, y2, x2, y1, x2, y2, shadow, shadow, shadow, false);
  DrawRectangle(x1 + 2.0f, y1 + 2.0f, x2 - 2.0f, y2 - 2.0f, false);
}

void DrawHealthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t minColour,
                   uint32_t midColour, uint32_t maxColour, int32_t direction, bool showBack, bool showBorder) {
  if (showBack) {
    DrawRectangleColour(x1, y1, x2, y2, back, back, back, back, false);
    if (showBorder) DrawRectangleColour(x1, y1, x2, y2, 0, 0, 0, 0, true);
  }
  amount = std::clamp(amount, 0.0f, 100.0f);
  if (amount == 0.0f) return;
  float left = x1, top = y1, right = x2, bottom = y2;
  const float w = (x2 - x1) * amount / 100.0f, h = (y2 - y1) * amount / 100.0f;
  switch (direction) {
    case 1: left = x2 - w; break;
    case 2: bottom = y1 + h; break;
    case 3: top = y2 - h; break;
    default: right = x1 + w; break;
  }
  const uint32_t colour = amount > 50.0f ? Colour_Merge(midColour, maxColour, (amount - 50.0f) / 50.0f)
                                         : Colour_Merge(minColour, midColour, amount / 50.0f);
  DrawRectangleColour(left, top, right, bottom, colour, colour, colour, colour, false);
  if (showBorder) DrawRectangleColour(left, top, right, bottom, 0, 0, 0, 0, true);
}

void DrawClear(uint32_t colour) {
  Batch_Flush();
  Graphics_Clear(colour | 0xFF000000u, 1.0f, 0, 7);
}

void DrawClearAlpha(uint32_t colour, float alpha) {
  Batch_Flush();
  Graphics_Clear((colour & 0xFFFFFFu) | uint32_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f) << 24, 1.0f, 0, 7);
}

// ---------------------------------------------------------------------------
// The user primitive

bool Primitive_Begin(int32_t kind, int64_t texture) {
  primitive.kind = kind;
  primitive.count = 0;
  primitive.page = -1;
  primitive.entry = nullptr;
  primitive.textureWidth = primitive.textureHeight = 1.0f;
  if (texture == -1) return true;
  if (texture >= 0 && texture < TexturePage_SlotCount() && TexturePage_Exists(int32_t(texture))) {
    primitive.page = int32_t(texture);
    return true;
  }
  TextureRefTarget target;
  if (texture > 0x4000 && TextureRef_Lookup(texture, &target) && target.entry != nullptr) {
    primitive.page = target.page;
    primitive.entry = target.entry;
    if (const Texture* t = TexturePage_GetTexture(target.page); t != nullptr && t->width > 0 && t->height > 0) {
      primitive.textureWidth = float(t->width);
      primitive.textureHeight = float(t->height);
    }
    return true;
  }
  // Anything else is a number no texture was issued under (or a freed one):
  // never read as an entry.
  ReportRuntimeError("Illegal texture supplied.", true);
  primitive.kind = 0;
  return false;
}

namespace {

void AddPrimitiveVertex(float x, float y, float u, float v, uint32_t colour) {
  if (primitive.count >= kPrimitiveMaxVertices) return;
  if (primitive.entry != nullptr) {
    const TexturePageEntry* e = primitive.entry;
    u = (float(e->sourceX) + float(e->sourceWidth) * u) / primitive.textureWidth;
    v = (float(e->sourceY) + float(e->sourceHeight) * v) / primitive.textureHeight;
  }
  primitive.vertices[primitive.count++] = {u, v, colour, x, y, DrawDepth};
}

uint32_t PrimitiveColour(uint32_t colour, float alpha) {
  return (colour & 0xFFFFFFu) | uint32_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f) << 24;
}

}  // namespace

void Primitive_AddVertex(float x, float y) { AddPrimitiveVertex(x, y, 0.0f, 0.0f, state.colour); }

void Primitive_AddVertexColour(float x, float y, uint32_t colour, float alpha) {
  AddPrimitiveVertex(x, y, 0.0f, 0.0f, PrimitiveColour(colour, alpha));
}

void Primitive_AddVertexTexture(float x, float y, float u, float v) { AddPrimitiveVertex(x, y, u, v, state.colour); }

void Primitive_AddVertexTextureColour(float x, float y, float u, float v, uint32_t colour, float alpha) {
  AddPrimitiveVertex(x, y, u, v, PrimitiveColour(colour, alpha));
}

void Primitive_End() {
  const int32_t n = primitive.count;
  int32_t primitives = 0;
  switch (primitive.kind) {
    case ePrim_PointList: primitives = n; break;
    case ePrim_LineList: primitives = n / 2; break;
    case ePrim_LineStrip: primitives = n - 1; break;
    case ePrim_TriangleList: primitives = n / 3; break;
    case ePrim_TriangleStrip:
    case ePrim_TriangleFan: primitives = n - 2; break;
    default: return;
  }
  if (primitives <= 0) return;
  Texture* texture = primitive.page >= 0 ? TexturePage_GetTexture(primitive.page) : nullptr;
  if (primitive.page < 0) texture = Texture_GetWhite();
  static_assert(kPrimitiveMaxVertices <= kBatchMaxVertices);
  if (auto* v = static_cast<BatchVertex24*>(Batch_Alloc(primitive.kind, texture, 24, n)))
    std::memcpy(v, primitive.vertices, sizeof(BatchVertex24) * size_t(n));
}

int32_t Primitive_VertexCount() { return primitive.count; }

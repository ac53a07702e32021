// Vector sprites on a CSprite: loading, drawing a frame (fills, fringes
// and stencil clip layers), the draw_shape worker and the point test.
#include <algorithm>
#include <cmath>
#include <memory>

#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/Matrix.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Sprite/VectorSprite.h"
#include "runtime/Support/Console.h"

extern bool VectorSpriteAntialias;
extern float VectorSpriteAntialiasLevel;

// ---------------------------------------------------------------------------
// Loading

bool CSprite::LoadVectorData(const uint8_t* data, size_t size, int32_t xorigin, int32_t yorigin) {
  delete vector_data;
  vector_data = nullptr;
  if (data == nullptr) return false;
  auto parsed = std::make_unique<VectorData>();
  std::string error;
  if (!VectorData_Parse(data, size, parsed.get(), &error)) {
    DebugConsole->Output("Vector sprite %s: %s\n", name != nullptr ? name : "", error.c_str());
    return false;
  }
  VectorData& v = *parsed;
  FreeMasks();
  if (!v.masks.empty()) {
    width = v.maskWidth;
    height = v.maskHeight;
    if (!vector_from_chunk) precise = true;
    if (precise) {
      masks = static_cast<SpriteMask*>(MEM_ALLOC(uint32_t(v.masks.size() * sizeof(SpriteMask)), true));
      mask_count = int32_t(v.masks.size());
      for (size_t m = 0; m < v.masks.size(); ++m) {
        masks[m].size = int32_t(v.masks[m].size());
        masks[m].bytes = static_cast<uint8_t*>(MEM_ALLOC(uint32_t(std::max<size_t>(v.masks[m].size(), 1)), true));
        std::copy(v.masks[m].begin(), v.masks[m].end(), masks[m].bytes);
      }
      masks_built = true;
    }
  } else {
    width = int32_t(v.bounds[1]);
    height = int32_t(v.bounds[3]);
    if (!vector_from_chunk) precise = false;
  }
  if (!vector_from_chunk) {
    bbox_mode = SPRITE_BBOX_AUTOMATIC;
    preload = true;
  }
  if (!vector_from_chunk || precise) {
    bbox_left = int32_t(v.bounds[0]);
    bbox_right = int32_t(v.bounds[1]);
    bbox_top = int32_t(v.bounds[2]);
    bbox_bottom = int32_t(v.bounds[3]);
  }
  xoffset = xorigin;
  yoffset = yorigin;
  number = int32_t(v.frames.size());
  transparent = true;
  float largest = 0.0f;
  for (int32_t cx : {bbox_left, bbox_right})
    for (int32_t cy : {bbox_top, bbox_bottom}) {
      const float dx = float(cx - xorigin), dy = float(cy - yorigin);
      largest = std::max(largest, std::sqrt(dx * dx + dy * dy));
    }
  radius = int32_t(largest);
  vector_data = parsed.release();
  return true;
}

bool CSprite::LoadVectorFile(const char* path, int32_t xorigin, int32_t yorigin) {
  if (path == nullptr) return false;
  int64_t size = 0;
  uint8_t* bytes = FileExistsInSaveArea(path) ? LoadFileFromSaveArea(path, &size) : nullptr;
  if (bytes == nullptr && FileExistsInBundle(path)) bytes = LoadFileFromBundle(path, &size);
  if (bytes == nullptr) return false;
  const char* keptName = name;
  Clear();
  name = keptName;
  vector_from_chunk = false;
  const bool loaded = LoadVectorData(bytes, size_t(std::max<int64_t>(size, 0)), xorigin, yorigin);
  MEM_FREE(bytes);
  if (loaded) kind = SPRITE_KIND_VECTOR;
  return loaded;
}

const VectorItem* CSprite::FindVectorItem(int32_t id) const {
  return vector_data != nullptr ? vector_data->FindItem(id) : nullptr;
}

bool CSprite::HitShape(int32_t id, float x, float y, float angle, float xScale, float yScale, float px,
                       float py) const {
  const VectorItem* item = FindVectorItem(id);
  if (item == nullptr) return false;
  const VectorMatrix placement = VectorMatrix::Scale(kVectorUnitScale * xScale, kVectorUnitScale * yScale)
                                     .Then(VectorMatrix::Rotate(angle))
                                     .Then(VectorMatrix::Translate(x, y));
  return VectorItem_Hit(*item, placement, px, py);
}

// ---------------------------------------------------------------------------
// Drawing

namespace {

constexpr int32_t kStencilAlways = 8, kStencilEqual = 3;
constexpr int32_t kStencilKeep = 1, kStencilIncrement = 7, kStencilDecrement = 8;
constexpr int32_t kSavedStates[] = {eRS_StencilRef, eRS_StencilEnable, eRS_StencilFunc,
                                    eRS_StencilPass, eRS_ColourWriteEnable, eRS_ZWriteEnable};

struct SavedVectorStates {
  uint32_t render[6];
  uint32_t addressU, addressV;
  void Save() {
    for (int i = 0; i < 6; ++i) render[i] = GPUState_GetRenderState(kSavedStates[i]);
    addressU = GPUState_GetSamplerState(0, eSS_AddressU);
    addressV = GPUState_GetSamplerState(0, eSS_AddressV);
  }
  void Restore() const {
    for (int i = 0; i < 6; ++i) GPUState_SetRenderState(kSavedStates[i], render[i]);
    GPUState_SetSamplerState(0, eSS_AddressU, addressU);
    GPUState_SetSamplerState(0, eSS_AddressV, addressV);
  }
};

struct Rgba {
  int32_t c[4];
  static Rgba From(uint32_t packed) {
    return {{int32_t(packed & 0xFF), int32_t((packed >> 8) & 0xFF), int32_t((packed >> 16) & 0xFF),
             int32_t(packed >> 24)}};
  }
  uint32_t Pack() const {
    return uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16 | uint32_t(c[3]) << 24;
  }
};

// A colour transform of a placed object: multiply terms (256 = unchanged)
// and add terms, red, green, blue, alpha.
struct ColourTransform {
  int32_t multiply[4] = {256, 256, 256, 256};
  int32_t add[4] = {0, 0, 0, 0};
  Rgba Apply(Rgba in) const {
    for (int i = 0; i < 4; ++i) in.c[i] = std::clamp((in.c[i] * multiply[i] >> 8) + add[i], 0, 255);
    return in;
  }
};

// Everything a shape needs to be drawn once.
struct ShapeDraw {
  const CSprite* sprite;
  const VectorData* data;
  VectorMatrix transform;
  Rgba base;
  ColourTransform colours;
  bool fringe;
  float fringeWidth;
  bool hasFringeColour = false;
  Rgba fringeColour{};
};

// Where a fill samples: a texture and how a data-space point becomes (u, v).
struct FillSampling {
  Texture* texture = nullptr;
  bool textured = false;
  VectorMatrix uv;
  // The entry's rectangle on its page, for fills drawn from a frame entry.
  float u0 = 0, v0 = 0, uSize = 1, vSize = 1;
  void Map(float x, float y, float* u, float* v) const {
    if (!textured) {
      *u = *v = 0.0f;
      return;
    }
    uv.Apply(x, y, u, v);
    *u = u0 + *u * uSize;
    *v = v0 + *v * vSize;
  }
};

bool UseEntry(const VectorData& data, int32_t index, FillSampling* s, float* w, float* h) {
  if (index < 0 || size_t(index) >= data.entries.size() || data.entries[size_t(index)] == nullptr) return false;
  const TexturePageEntry* e = data.entries[size_t(index)];
  TexturePage* page = TexturePageEntry_GetPage(e);
  if (page == nullptr || page->texture == nullptr) return false;
  s->texture = page->texture;
  s->u0 = float(e->sourceX) * page->texelWidth;
  s->v0 = float(e->sourceY) * page->texelHeight;
  s->uSize = float(e->sourceWidth) * page->texelWidth;
  s->vSize = float(e->sourceHeight) * page->texelHeight;
  if (w != nullptr) *w = float(e->sourceWidth);
  if (h != nullptr) *h = float(e->sourceHeight);
  return true;
}

bool UsePage(int32_t pageIndex, FillSampling* s) {
  Texture* texture = pageIndex >= 0 ? TexturePage_GetTexture(pageIndex) : nullptr;
  if (texture == nullptr) return false;
  s->texture = texture;
  return true;
}

// The texture and mapping of a fill; false when it has nothing to sample.
bool SamplingFor(const ShapeDraw& d, const VectorFill& fill, FillSampling* s) {
  switch (fill.type) {
    case VECTOR_FILL_SOLID:
      s->texture = Texture_GetWhite();
      return s->texture != nullptr;
    case VECTOR_FILL_GRADIENT: {
      s->textured = true;
      // The gradient square -16384 .. 16384 onto 0 .. 1.
      s->uv = fill.matrix.Then(VectorMatrix::Scale(1.0f / 32768.0f, 1.0f / 32768.0f))
                  .Then(VectorMatrix::Translate(0.5f, 0.5f));
      return fill.entry >= 0 ? UseEntry(*d.data, fill.entry, s, nullptr, nullptr) : UsePage(fill.texturePage, s);
    }
    case VECTOR_FILL_BITMAP: {
      if (fill.bitmapItem < 0 || size_t(fill.bitmapItem) >= d.data->items.size()) return false;
      const VectorItem& bitmap = d.data->items[size_t(fill.bitmapItem)];
      s->textured = true;
      float w = float(bitmap.width), h = float(bitmap.height);
      const bool found = bitmap.entry >= 0 ? UseEntry(*d.data, bitmap.entry, s, &w, &h) : UsePage(bitmap.texturePage, s);
      if (!found || w <= 0.0f || h <= 0.0f) return false;
      s->uv = fill.matrix.Then(VectorMatrix::Scale(1.0f / w, 1.0f / h));
      const uint32_t address = fill.bitmapKind == 1 || fill.bitmapKind == 3 ? 1 : 0;
      GPUState_SetSamplerState(0, eSS_AddressU, address);
      GPUState_SetSamplerState(0, eSS_AddressV, address);
      return true;
    }
    default:
      return false;
  }
}

Rgba FillColour(const ShapeDraw& d, const VectorFill& fill) {
  Rgba out = d.base;
  if (fill.type == VECTOR_FILL_SOLID) {
    const Rgba f = Rgba::From(fill.colour);
    for (int i = 0; i < 4; ++i) out.c[i] = f.c[i] * d.base.c[i] >> 8;
  }
  return d.colours.Apply(out);
}

// Appends triangles in pieces the batch can take.
class TriangleWriter {
 public:
  explicit TriangleWriter(Texture* texture) : texture_(texture) {}
  void Add(float x, float y, float u, float v, uint32_t colour) {
    if (used_ == reserved_) Reserve();
    BatchVertex24& out = vertices_[used_++];
    out.u = u, out.v = v, out.colour = colour, out.x = x, out.y = y, out.z = Draw_GetDepth();
  }
  // Call before each triangle so that one never spans two reservations.
  void NeedTriangle() {
    if (reserved_ - used_ < 3) Reserve();
  }

 private:
  void Reserve() {
    constexpr int32_t kChunk = (kBatchMaxVertices / 3) * 3;
    vertices_ = static_cast<BatchVertex24*>(Batch_Alloc(ePrim_TriangleList, texture_, 24, kChunk));
    reserved_ = kChunk;
    used_ = 0;
  }

 public:
  ~TriangleWriter() {
    if (vertices_ != nullptr && used_ < reserved_) Batch_Unreserve(reserved_ - used_);
  }

 private:
  Texture* texture_;
  BatchVertex24* vertices_ = nullptr;
  int32_t reserved_ = 0;
  int32_t used_ = 0;
};

void DrawMeshPart(const ShapeDraw& d, const std::vector<float>& points, const std::vector<uint32_t>& triangles,
                  const std::vector<uint32_t>& fringeEdges, const std::vector<float>& fringeOffsets,
                  const FillSampling& sampling, Rgba colour, bool withFringe) {
  const size_t count = points.size() / 2;
  if (count == 0 || triangles.empty()) return;
  if (count > kVectorMaxMeshPoints) {
    OutputConsole->Output("SWF subshape has too many verts!!\n");
    return;
  }
  std::vector<float> xy(count * 2), uv(count * 2);
  for (size_t i = 0; i < count; ++i) {
    d.transform.Apply(points[2 * i], points[2 * i + 1], &xy[2 * i], &xy[2 * i + 1]);
    sampling.Map(points[2 * i], points[2 * i + 1], &uv[2 * i], &uv[2 * i + 1]);
  }
  const uint32_t inner = colour.Pack();
  TriangleWriter out(sampling.texture);
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    out.NeedTriangle();
    for (size_t k = 0; k < 3; ++k) {
      const uint32_t i = triangles[t + k];
      out.Add(xy[2 * i], xy[2 * i + 1], uv[2 * i], uv[2 * i + 1], inner);
    }
  }
  const size_t offsets = fringeOffsets.size() / 2;
  if (!withFringe || fringeEdges.empty() || offsets == 0) return;
  if (offsets > kVectorMaxMeshPoints) {
    OutputConsole->Output("SWF subshape has too many aa verts!!\n");
    return;
  }
  Rgba outerColour = d.hasFringeColour ? d.fringeColour : colour;
  if (!d.hasFringeColour) outerColour.c[3] = 0;
  const uint32_t outer = outerColour.Pack();
  // Fringe point i: the edge point pushed out along its offset by the fringe width.
  std::vector<float> fx(offsets * 2), fuv(offsets * 2);
  for (size_t i = 0; i < offsets && i < count; ++i) {
    float ox, oy;
    d.transform.ApplyLinear(fringeOffsets[2 * i], fringeOffsets[2 * i + 1], &ox, &oy);
    fx[2 * i] = xy[2 * i] + ox * d.fringeWidth;
    fx[2 * i + 1] = xy[2 * i + 1] + oy * d.fringeWidth;
    sampling.Map(points[2 * i] + fringeOffsets[2 * i] * d.fringeWidth,
                 points[2 * i + 1] + fringeOffsets[2 * i + 1] * d.fringeWidth, &fuv[2 * i], &fuv[2 * i + 1]);
  }
  for (size_t e = 0; e + 1 < fringeEdges.size(); e += 2) {
    const uint32_t a = fringeEdges[e], b = fringeEdges[e + 1];
    if (a >= offsets || b >= offsets || a >= count || b >= count) continue;
    out.NeedTriangle();
    out.Add(xy[2 * a], xy[2 * a + 1], uv[2 * a], uv[2 * a + 1], inner);
    out.Add(xy[2 * b], xy[2 * b + 1], uv[2 * b], uv[2 * b + 1], inner);
    out.Add(fx[2 * b], fx[2 * b + 1], fuv[2 * b], fuv[2 * b + 1], outer);
    out.NeedTriangle();
    out.Add(xy[2 * a], xy[2 * a + 1], uv[2 * a], uv[2 * a + 1], inner);
    out.Add(fx[2 * b], fx[2 * b + 1], fuv[2 * b], fuv[2 * b + 1], outer);
    out.Add(fx[2 * a], fx[2 * a + 1], fuv[2 * a], fuv[2 * a + 1], outer);
  }
}

void DrawShapeItem(const ShapeDraw& d, const VectorItem& item) {
  if (item.type != VECTOR_ITEM_SHAPE) return;
  for (const VectorSubshape& sub : item.subshapes) {
    for (const VectorMesh& mesh : sub.meshes) {
      if (mesh.fillStyle >= 0 && size_t(mesh.fillStyle) < sub.fills.size()) {
        const VectorFill& fill = sub.fills[size_t(mesh.fillStyle)];
        FillSampling sampling;
        if (SamplingFor(d, fill, &sampling))
          DrawMeshPart(d, mesh.points, mesh.triangles, mesh.fillFringeEdges, mesh.fillFringeOffsets, sampling,
                       FillColour(d, fill), d.fringe);
      }
      if (mesh.lineStyle >= 0 && size_t(mesh.lineStyle) < sub.lineColours.size()) {
        VectorFill line;
        line.type = VECTOR_FILL_SOLID;
        line.colour = sub.lineColours[size_t(mesh.lineStyle)];
        FillSampling sampling;
        if (SamplingFor(d, line, &sampling))
          DrawMeshPart(d, mesh.linePoints, mesh.lineTriangles, mesh.lineFringeEdges, mesh.lineFringeOffsets,
                       sampling, FillColour(d, line), d.fringe);
      }
    }
  }
}

// One pixel's worth of data units for the fringe: the level over the
// longer unit axis of the object's transform followed by the world, view and
// projection, measured in pixels of the render target.
float FringeWidth(const VectorMatrix& m) {
  Matrix44 wvp;
  Graphics_GetMatrix(eMatrix_WorldViewProjection, &wvp);
  Texture* target = RenderTarget_Get(0);
  if (target == nullptr) target = Texture_GetBackBuffer();
  const float halfWidth = target != nullptr ? float(target->width) / 2.0f : 1.0f;
  const float halfHeight = target != nullptr ? float(target->height) / 2.0f : 1.0f;
  const auto pixels = [&](float x, float y) {
    return std::hypot((x * wvp[0] + y * wvp[4]) * halfWidth, (x * wvp[1] + y * wvp[5]) * halfHeight);
  };
  const float h = std::max(pixels(m.a, m.b), pixels(m.c, m.d));
  return VectorSpriteAntialiasLevel * (h > 0.0f ? 1.0f / h : 1.0f);
}

// The stencil settings around clip layers: a layer is drawn into the
// stencil (incremented on open, decremented on close) without touching
// colour or depth, and the shapes under it are drawn where the stencil
// equals the number of open layers.
void StencilWrite(uint32_t passOperation) {
  GPUState_SetRenderState(eRS_StencilEnable, 1);
  GPUState_SetRenderState(eRS_StencilFunc, kStencilAlways);
  GPUState_SetRenderState(eRS_StencilPass, passOperation);
  GPUState_SetRenderState(eRS_ColourWriteEnable, 0);
  GPUState_SetRenderState(eRS_ZWriteEnable, 0);
}

void StencilTest(size_t openLayers, const SavedVectorStates& saved) {
  GPUState_SetRenderState(eRS_StencilRef, uint32_t(openLayers));
  GPUState_SetRenderState(eRS_StencilFunc, kStencilEqual);
  GPUState_SetRenderState(eRS_StencilPass, kStencilKeep);
  GPUState_SetRenderState(eRS_ColourWriteEnable, saved.render[4]);
  GPUState_SetRenderState(eRS_ZWriteEnable, saved.render[5]);
  if (openLayers == 0) GPUState_SetRenderState(eRS_StencilEnable, 0);
}

struct ClipLayer {
  ShapeDraw draw;
  const VectorItem* item;
  int32_t clipDepth;
};

void CloseLayersBelow(std::vector<ClipLayer>& layers, int32_t depth, const SavedVectorStates& saved, bool all) {
  for (size_t i = layers.size(); i-- > 0;) {
    if (!all && layers[i].clipDepth >= depth) continue;
    StencilWrite(kStencilDecrement);
    DrawShapeItem(layers[i].draw, *layers[i].item);
    layers.erase(layers.begin() + ptrdiff_t(i));
    StencilTest(layers.size(), saved);
  }
}

void OpenLayer(std::vector<ClipLayer>& layers, ClipLayer layer, const SavedVectorStates& saved) {
  StencilWrite(kStencilIncrement);
  layer.draw.fringe = false;
  DrawShapeItem(layer.draw, *layer.item);
  layers.push_back(layer);
  StencilTest(layers.size(), saved);
}

VectorMatrix Placement(float xorigin, float yorigin, float x, float y, float xScale, float yScale, float angle) {
  return VectorMatrix::Translate(-xorigin / kVectorUnitScale, -yorigin / kVectorUnitScale)
      .Then(VectorMatrix::Scale(kVectorUnitScale * xScale, kVectorUnitScale * yScale))
      .Then(VectorMatrix::Rotate(angle))
      .Then(VectorMatrix::Translate(x, y));
}

// The draw_shape clip run between its -1 and -2 calls.
struct ShapeClipRun {
  SavedVectorStates saved;
  std::vector<ClipLayer> layers;
};
ShapeClipRun shapeRun;

}  // namespace

void CSprite::DrawVectorFrame(int32_t frame, float xorigin, float yorigin, float x, float y, float xScale,
                              float yScale, float angle, uint32_t colour, float alpha) {
  if (vector_data == nullptr || vector_data->items.empty() || vector_data->frames.empty()) return;
  const int32_t count = int32_t(vector_data->frames.size());
  const VectorFrame& shown = vector_data->frames[size_t(((frame % count) + count) % count)];
  SavedVectorStates saved;
  saved.Save();
  ShapeDraw base{this, vector_data, {}, Rgba::From(Colour_WithAlpha(colour, alpha)), {}, false, 0.0f};
  const VectorMatrix world = Placement(xorigin, yorigin, x, y, xScale, yScale, angle);
  std::vector<ClipLayer> layers;
  for (const VectorObject& object : shown.objects) {
    if (!object.present || object.item < 0 || size_t(object.item) >= vector_data->items.size()) continue;
    CloseLayersBelow(layers, object.depth, saved, false);
    ShapeDraw d = base;
    d.transform = object.matrix.Then(world);
    std::copy(std::begin(object.multiply), std::end(object.multiply), d.colours.multiply);
    std::copy(std::begin(object.add), std::end(object.add), d.colours.add);
    const VectorItem* item = &vector_data->items[size_t(object.item)];
    if (object.clipDepth > 0) {
      OpenLayer(layers, {d, item, object.clipDepth}, saved);
      continue;
    }
    if (layers.empty()) GPUState_SetRenderState(eRS_StencilEnable, 0);
    d.fringe = VectorSpriteAntialias;
    d.fringeWidth = FringeWidth(d.transform);
    DrawShapeItem(d, *item);
  }
  CloseLayersBelow(layers, 0, saved, true);
  saved.Restore();
}

void CSprite::DrawShape(int32_t id, int32_t depth, int32_t clipDepth, float x, float y, float xScale, float yScale,
                        float angle, uint32_t colour, uint32_t fringeColour, float alpha) {
  if (id == -1) {
    shapeRun.saved.Save();
    return;
  }
  if (id == -2) {
    CloseLayersBelow(shapeRun.layers, 0, shapeRun.saved, true);
    shapeRun.saved.Restore();
    return;
  }
  const VectorItem* item = FindVectorItem(id);
  if (item == nullptr) return;
  CloseLayersBelow(shapeRun.layers, depth, shapeRun.saved, false);
  ShapeDraw d{this, vector_data, Placement(0, 0, x, y, xScale, yScale, angle), Rgba::From(Colour_WithAlpha(colour, alpha)),
              {}, false, 0.0f};
  d.hasFringeColour = true;
  d.fringeColour = Rgba::From(Colour_WithAlpha(fringeColour, alpha));
  if (clipDepth >= 1) {
    OpenLayer(shapeRun.layers, {d, item, clipDepth}, shapeRun.saved);
    return;
  }
  if (shapeRun.layers.empty()) GPUState_SetRenderState(eRS_StencilEnable, 0);
  d.fringe = VectorSpriteAntialias;
  d.fringeWidth = FringeWidth(d.transform);
  DrawShapeItem(d, *item);
}

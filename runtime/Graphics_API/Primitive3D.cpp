#include "runtime/Graphics_API/Primitive3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/GraphicsRecorder.h"
#include "runtime/Graphics_API/Matrix.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Graphics_API/VertexBatch.h"

namespace {

constexpr int32_t kVerticesPerDraw = 1000;
// A triangle list is cut after a whole number of triangles.
constexpr int32_t kTriangleListVerticesPerDraw = 999;
constexpr int32_t kFormat36 = 36;

struct Builder {
  int32_t kind = 0;
  int32_t count = 0;
  int32_t capacity = 0;
  Vertex3D vertices[kPrimitive3DVertices];
  int32_t page = -1;
  const TexturePageEntry* entry = nullptr;
  float pageWidth = 1.0f, pageHeight = 1.0f;
  GraphicsRecorder* recorder = nullptr;
};
Builder builder;

bool DrawableKind(int32_t kind) { return kind >= ePrim_PointList && kind <= ePrim_TriangleFan; }

int32_t CapacityOf(int32_t kind) {
  if (!DrawableKind(kind)) return 0;
  return kind == ePrim_TriangleList ? kTriangleListVerticesPerDraw : kVerticesPerDraw;
}

// Draws the full array and restarts it with what the kind needs to go on:
// a line strip its last vertex, a triangle strip its last two (the count
// is even, so the winding of what follows is kept), a fan its first and
// last.
void FlushAndCarryOver() {
  Vertex3D carried[2];
  int32_t carriedCount = 0;
  const int32_t n = builder.count;
  if (n > 0) {
    switch (builder.kind) {
      case ePrim_LineStrip: carried[carriedCount++] = builder.vertices[n - 1]; break;
      case ePrim_TriangleStrip:
        if (n >= 2) carried[carriedCount++] = builder.vertices[n - 2];
        carried[carriedCount++] = builder.vertices[n - 1];
        break;
      case ePrim_TriangleFan:
        carried[carriedCount++] = builder.vertices[0];
        if (n >= 2) carried[carriedCount++] = builder.vertices[n - 1];
        break;
      default: break;
    }
  }
  Primitive3D_End();
  std::memcpy(builder.vertices, carried, sizeof(Vertex3D) * size_t(carriedCount));
  builder.count = carriedCount;
}

void Append(const Vertex3D& vertex) {
  if (builder.count >= builder.capacity) {
    if (builder.capacity == 0) {
      // An unknown kind draws nothing: each vertex replaces the last.
      builder.vertices[0] = vertex;
      builder.count = 1;
      return;
    }
    FlushAndCarryOver();
  }
  builder.vertices[builder.count++] = vertex;
}

// A texture coordinate of an entry maps into the entry's area of its page.
void MapTexcoord(float& u, float& v) {
  const TexturePageEntry* e = builder.entry;
  if (e == nullptr) return;
  u = (float(e->sourceWidth) * u + float(e->sourceX)) / builder.pageWidth;
  v = (float(e->sourceHeight) * v + float(e->sourceY)) / builder.pageHeight;
}

uint32_t ExplicitColour(uint32_t colour, float alpha) {
  return Colour_SetAlpha(colour | 1u, uint32_t(FloatToByte(alpha)));
}

void Put(float x, float y, float z, float nx, float ny, float nz, float u, float v, uint32_t colour) {
  MapTexcoord(u, v);
  Append(Vertex3D{x, y, z, nx, ny, nz, colour, u, v});
}

}  // namespace

uint32_t Primitive3D_DrawColourKey() { return GetDrawColour() & ~1u; }

int32_t Primitive3D_Begin(int32_t kind, int64_t texture) {
  builder.kind = kind;
  builder.count = 0;
  builder.capacity = CapacityOf(kind);
  builder.page = -1;
  builder.entry = nullptr;
  builder.pageWidth = builder.pageHeight = 1.0f;
  // A handle that names neither a page nor an issued entry draws
  // untextured: it is never read as an entry.
  TextureRefTarget target;
  if (texture != -1 && TextureRef_Lookup(texture, &target)) {
    builder.page = target.page;
    builder.entry = target.entry;
    const Texture* t = target.entry != nullptr ? TexturePage_GetTexture(target.page) : nullptr;
    if (t != nullptr && t->width > 0 && t->height > 0) {
      builder.pageWidth = float(t->width);
      builder.pageHeight = float(t->height);
    }
  }
  return builder.capacity;
}

void Primitive3D_Vertex(float x, float y, float z) {
  Put(x, y, z, 0, 0, 0, 0, 0, Primitive3D_DrawColourKey());
}

void Primitive3D_VertexColour(float x, float y, float z, uint32_t colour, float alpha) {
  Put(x, y, z, 0, 0, 0, 0, 0, ExplicitColour(colour, alpha));
}

void Primitive3D_VertexTexture(float x, float y, float z, float u, float v) {
  Put(x, y, z, 0, 0, 0, u, v, Primitive3D_DrawColourKey());
}

void Primitive3D_VertexTextureColour(float x, float y, float z, float u, float v, uint32_t colour, float alpha) {
  Put(x, y, z, 0, 0, 0, u, v, ExplicitColour(colour, alpha));
}

void Primitive3D_VertexNormal(float x, float y, float z, float nx, float ny, float nz) {
  Put(x, y, z, nx, ny, nz, 0, 0, Primitive3D_DrawColourKey());
}

void Primitive3D_VertexNormalColour(float x, float y, float z, float nx, float ny, float nz, uint32_t colour,
                                    float alpha) {
  Put(x, y, z, nx, ny, nz, 0, 0, ExplicitColour(colour, alpha));
}

void Primitive3D_VertexNormalTexture(float x, float y, float z, float nx, float ny, float nz, float u, float v) {
  Put(x, y, z, nx, ny, nz, u, v, Primitive3D_DrawColourKey());
}

void Primitive3D_VertexNormalTextureColour(float x, float y, float z, float nx, float ny, float nz, float u,
                                           float v, uint32_t colour, float alpha) {
  Put(x, y, z, nx, ny, nz, u, v, ExplicitColour(colour, alpha));
}

void Primitive3D_End() {
  if (!DrawableKind(builder.kind) || builder.count == 0) return;
  if (builder.recorder != nullptr) {
    GraphicsRecorder_AddPrimitive(builder.recorder, builder.kind, builder.count, builder.vertices);
    return;
  }
  Texture* texture = builder.page >= 0 ? TexturePage_GetTexture(builder.page) : nullptr;
  void* room = Batch_Alloc(builder.kind, texture, kFormat36, builder.count);
  if (room != nullptr) std::memcpy(room, builder.vertices, sizeof(Vertex3D) * size_t(builder.count));
}

int32_t Primitive3D_VertexCount() { return builder.count; }
const Vertex3D* Primitive3D_Vertices() { return builder.vertices; }

void Primitive3D_SetRecorder(GraphicsRecorder* recorder) { builder.recorder = recorder; }

// ---------------------------------------------------------------------------
// Shapes

namespace {

constexpr float kPi = 3.1415927f;
constexpr int32_t kMinSteps = 3, kMaxSteps = 128;

// Every shape is drawn with texture repeat on and leaves it as it was.
class ShapeScope {
 public:
  ShapeScope() : repeat_(Graphics_GetTexRepeat()) {
    Batch_Flush();
    GPUState_SetTexRepeat(true);
  }
  ~ShapeScope() {
    Batch_Flush();
    GPUState_SetTexRepeat(repeat_);
  }
  ShapeScope(const ShapeScope&) = delete;
  ShapeScope& operator=(const ShapeScope&) = delete;

 private:
  bool repeat_;
};

struct Rim {
  float cx, cy, cz, rx, ry, rz;
  int32_t steps;
  float Cos(int32_t k) const { return std::cos(float(k) * 2 * kPi / float(steps)); }
  float Sin(int32_t k) const { return std::sin(float(k) * 2 * kPi / float(steps)); }
  float X(int32_t k) const { return Cos(k) * rx + cx; }
  float Y(int32_t k) const { return Sin(k) * ry + cy; }
};

Rim RimOf(const ShapeBox& b, int32_t steps) {
  return {(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2, (b.z1 + b.z2) / 2, (b.x2 - b.x1) / 2, (b.y2 - b.y1) / 2,
          (b.z2 - b.z1) / 2, std::clamp(steps, kMinSteps, kMaxSteps)};
}

void NormalTexture(float x, float y, float z, float nx, float ny, float nz, float u, float v) {
  Primitive3D_VertexNormalTexture(x, y, z, nx, ny, nz, u, v);
}

void BottomFan(const Rim& rim, float z1, int64_t texture) {
  Primitive3D_Begin(ePrim_TriangleFan, texture);
  NormalTexture(rim.cx, rim.cy, z1, 0, 0, -1, 0, 0);
  for (int32_t k = rim.steps; k >= 0; --k) NormalTexture(rim.X(k), rim.Y(k), z1, 0, 0, -1, 0, 0);
  Primitive3D_End();
}

// One face of a block: six corners (a, b) in the face's own axes, mapped to
// positions by `at`, with the texture coordinates of the face.
struct BlockFace {
  float nx, ny, nz;
  float corners[6][2];
  bool flippedTexcoords;  // the z2 face runs its coordinates the other way
};

}  // namespace

void Shape3D_Block(const ShapeBox& b, int64_t texture, float h, float v) {
  ShapeScope scope;
  const BlockFace faces[6] = {
      {0, 0, -1, {{b.x1, b.y1}, {b.x1, b.y2}, {b.x2, b.y2}, {b.x2, b.y2}, {b.x2, b.y1}, {b.x1, b.y1}}, false},
      {0, 0, 1, {{b.x1, b.y1}, {b.x2, b.y1}, {b.x2, b.y2}, {b.x2, b.y2}, {b.x1, b.y2}, {b.x1, b.y1}}, true},
      {0, 1, 0, {{b.x1, b.z1}, {b.x1, b.z2}, {b.x2, b.z2}, {b.x2, b.z2}, {b.x2, b.z1}, {b.x1, b.z1}}, false},
      {1, 0, 0, {{b.y2, b.z1}, {b.y2, b.z2}, {b.y1, b.z2}, {b.y1, b.z2}, {b.y1, b.z1}, {b.y2, b.z1}}, false},
      {0, -1, 0, {{b.x2, b.z1}, {b.x2, b.z2}, {b.x1, b.z2}, {b.x1, b.z2}, {b.x1, b.z1}, {b.x2, b.z1}}, false},
      {-1, 0, 0, {{b.y1, b.z1}, {b.y1, b.z2}, {b.y2, b.z2}, {b.y2, b.z2}, {b.y2, b.z1}, {b.y1, b.z1}}, false},
  };
  const float texcoords[6][2] = {{0, 0}, {0, v}, {h, v}, {h, v}, {h, 0}, {0, 0}};
  const float flipped[6][2] = {{0, 0}, {h, 0}, {h, v}, {h, v}, {0, v}, {0, 0}};
  Primitive3D_Begin(ePrim_TriangleList, texture);
  for (const BlockFace& f : faces) {
    for (int i = 0; i < 6; ++i) {
      const float p = f.corners[i][0], q = f.corners[i][1];
      float x, y, z;
      if (f.nz != 0) x = p, y = q, z = f.nz < 0 ? b.z1 : b.z2;
      else if (f.ny != 0) x = p, y = f.ny < 0 ? b.y1 : b.y2, z = q;
      else x = f.nx < 0 ? b.x1 : b.x2, y = p, z = q;
      const float* t = f.flippedTexcoords ? flipped[i] : texcoords[i];
      NormalTexture(x, y, z, f.nx, f.ny, f.nz, t[0], t[1]);
    }
  }
  Primitive3D_End();
}

void Shape3D_Cylinder(const ShapeBox& b, int64_t texture, float h, float v, bool closed, int32_t steps) {
  ShapeScope scope;
  const Rim rim = RimOf(b, steps);
  if (closed) {
    Primitive3D_Begin(ePrim_TriangleFan, texture);
    NormalTexture(rim.cx, rim.cy, b.z2, 0, 0, 1, 0, v);
    for (int32_t k = 0; k <= rim.steps; ++k) NormalTexture(rim.X(k), rim.Y(k), b.z2, 0, 0, 1, 0, v);
    Primitive3D_End();
  }
  Primitive3D_Begin(ePrim_TriangleStrip, texture);
  for (int32_t k = 0; k <= rim.steps; ++k) {
    const float u = float(k) * h / float(rim.steps);
    NormalTexture(rim.X(k), rim.Y(k), b.z2, rim.Cos(k), rim.Sin(k), 0, u, v);
    NormalTexture(rim.X(k), rim.Y(k), b.z1, rim.Cos(k), rim.Sin(k), 0, u, 0);
  }
  Primitive3D_End();
  if (closed) BottomFan(rim, b.z1, texture);
}

void Shape3D_Cone(const ShapeBox& b, int64_t texture, float h, float v, bool closed, int32_t steps) {
  ShapeScope scope;
  const Rim rim = RimOf(b, steps);
  Primitive3D_Begin(ePrim_TriangleStrip, texture);
  for (int32_t k = 0; k <= rim.steps; ++k) {
    const float u = float(k) * h / float(rim.steps);
    NormalTexture(rim.cx, rim.cy, b.z2, 0, 0, 1, u, v);
    NormalTexture(rim.X(k), rim.Y(k), b.z1, rim.Cos(k), rim.Sin(k), 0, u, 0);
  }
  Primitive3D_End();
  if (closed) BottomFan(rim, b.z1, texture);
}

void Shape3D_Ellipsoid(const ShapeBox& b, int64_t texture, float h, float v, int32_t steps) {
  ShapeScope scope;
  const Rim rim = RimOf(b, steps);
  const int32_t rings = (rim.steps + 1) / 2;
  for (int32_t j = 0; j < rings; ++j) {
    const float a0 = float(j) * kPi / float(rings), a1 = float(j + 1) * kPi / float(rings);
    Primitive3D_Begin(ePrim_TriangleStrip, texture);
    for (int32_t k = 0; k <= rim.steps; ++k) {
      const float u = float(k) * h / float(rim.steps), ck = rim.Cos(k), sk = rim.Sin(k);
      for (int32_t ring = 0; ring < 2; ++ring) {
        const float a = ring == 0 ? a0 : a1, sa = std::sin(a), ca = std::cos(a);
        NormalTexture(rim.rx * sa * ck + rim.cx, rim.ry * sa * sk + rim.cy, rim.rz * ca + rim.cz, ck * sa, sk * sa,
                      ca, u, float(j + ring) * v / float(rings));
      }
    }
    Primitive3D_End();
  }
}

void Shape3D_Wall(const ShapeBox& b, int64_t texture, float h, float v) {
  const float length = std::sqrt((b.x2 - b.x1) * (b.x2 - b.x1) + (b.y2 - b.y1) * (b.y2 - b.y1));
  if (length == 0.0f) return;
  ShapeScope scope;
  const float nx = (b.y2 - b.y1) / length, ny = -(b.x2 - b.x1) / length;
  Primitive3D_Begin(ePrim_TriangleFan, texture);
  NormalTexture(b.x1, b.y1, b.z1, nx, ny, 0, 0, 0);
  NormalTexture(b.x2, b.y2, b.z1, nx, ny, 0, h, 0);
  NormalTexture(b.x2, b.y2, b.z2, nx, ny, 0, h, v);
  NormalTexture(b.x1, b.y1, b.z2, nx, ny, 0, 0, v);
  Primitive3D_End();
}

void Shape3D_Floor(const ShapeBox& b, int64_t texture, float h, float v) {
  const float length = std::sqrt((b.x2 - b.x1) * (b.x2 - b.x1) + (b.z2 - b.z1) * (b.z2 - b.z1));
  if (length == 0.0f) return;
  ShapeScope scope;
  const float nx = -(b.z2 - b.z1) / length, nz = (b.x2 - b.x1) / length;
  Primitive3D_Begin(ePrim_TriangleFan, texture);
  NormalTexture(b.x1, b.y1, b.z1, nx, 0, nz, 0, 0);
  NormalTexture(b.x1, b.y2, b.z1, nx, 0, nz, 0, v);
  NormalTexture(b.x2, b.y2, b.z2, nx, 0, nz, h, v);
  NormalTexture(b.x2, b.y1, b.z2, nx, 0, nz, h, 0);
  Primitive3D_End();
}

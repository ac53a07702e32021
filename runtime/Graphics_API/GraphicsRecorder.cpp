#include "runtime/Graphics_API/GraphicsRecorder.h"

#include <algorithm>

#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/VertexBatch.h"

namespace {

constexpr int32_t kFormat36 = 36;

// Room for `needed` more vertices, growing the capacity by doubling so
// that a model of many small primitives is not copied for each one.
Vertex3D* Grow(RecordedList& list, size_t needed) {
  std::vector<Vertex3D>& v = list.vertices;
  const size_t count = v.size();
  if (v.capacity() < count + needed) {
    size_t capacity = v.capacity() == 0 ? needed : v.capacity();
    while (capacity < count + needed) capacity *= 2;
    v.reserve(capacity);
  }
  v.resize(count + needed);
  return v.data() + count;
}

void Release(RecordedList& list) {
  if (list.buffer == nullptr) return;
  DynamicVertexBuffer_Release(list.buffer);
  delete list.buffer;
  list.buffer = nullptr;
}

void DrawList(RecordedList& list, int32_t kind, Texture* texture) {
  if (list.vertices.empty()) return;
  if (list.buffer == nullptr) {
    auto* node = new VertexBufferNode;
    DynamicVertexBuffer_Create(node, kFormat36, int32_t(list.vertices.size()), 0);
    if (node->buffer == nullptr) {
      delete node;
      return;
    }
    DynamicVertexBuffer_Upload(node, list.vertices.data(), uint32_t(list.vertices.size() * sizeof(Vertex3D)));
    list.buffer = node;
  }
  Batch_DrawVertexBuffer(kind, int32_t(list.vertices.size()), 0, kFormat36, texture, list.buffer);
}

void Recolour(RecordedList& list, uint32_t oldKey, uint32_t newKey) {
  for (Vertex3D& vertex : list.vertices) {
    if (vertex.colour == oldKey) vertex.colour = newKey;
  }
}

}  // namespace

GraphicsRecorder::~GraphicsRecorder() { GraphicsRecorder_ReleaseBuffers(this); }

void GraphicsRecorder_AddPrimitive(GraphicsRecorder* recorder, int32_t kind, int32_t count, const Vertex3D* v) {
  if (count <= 0) return;
  const size_t n = size_t(count);
  switch (kind) {
    case ePrim_LineList: std::copy(v, v + n, Grow(recorder->lines, n)); break;
    case ePrim_LineStrip: {
      if (n < 2) return;
      Vertex3D* out = Grow(recorder->lines, 2 * (n - 1));
      for (size_t i = 0; i + 1 < n; ++i) *out++ = v[i], *out++ = v[i + 1];
      break;
    }
    case ePrim_TriangleList: std::copy(v, v + n, Grow(recorder->triangles, n)); break;
    case ePrim_TriangleStrip: {
      if (n < 3) return;
      Vertex3D* out = Grow(recorder->triangles, 3 * (n - 2));
      for (size_t i = 0; i + 2 < n; ++i) {
        // Every other triangle of a strip runs the other way round.
        if (i % 2 == 0) *out++ = v[i], *out++ = v[i + 1], *out++ = v[i + 2];
        else *out++ = v[i + 2], *out++ = v[i + 1], *out++ = v[i];
      }
      break;
    }
    case ePrim_TriangleFan: {
      if (n < 3) return;
      Vertex3D* out = Grow(recorder->triangles, 3 * (n - 2));
      for (size_t i = 1; i + 1 < n; ++i) *out++ = v[0], *out++ = v[i], *out++ = v[i + 1];
      break;
    }
    default: std::copy(v, v + n, Grow(recorder->points, n)); break;
  }
}

void GraphicsRecorder_ReplaceColour(GraphicsRecorder* recorder, uint32_t colour) {
  const uint32_t oldKey = uint32_t(recorder->colourKey);
  if ((oldKey & 1u) != 0) return;
  const uint32_t newKey = colour & ~1u;
  Recolour(recorder->triangles, oldKey, newKey);
  Recolour(recorder->lines, oldKey, newKey);
  Recolour(recorder->points, oldKey, newKey);
  GraphicsRecorder_ReleaseBuffers(recorder);
  recorder->colourKey = int32_t(newKey);
}

void GraphicsRecorder_Draw(GraphicsRecorder* recorder, float x, float y, float z) {
  Matrix44 world, translation, moved;
  Graphics_GetMatrix(eMatrix_World, &world);
  MatrixIdentity(translation);
  translation[12] = x, translation[13] = y, translation[14] = z;
  Matrix_Multiply(moved, translation, world);
  Graphics_SetMatrix(eMatrix_World, moved);
  Graphics_MarkCullBoundsDirty();
  const bool repeat = Graphics_GetTexRepeat();
  GPUState_SetTexRepeat(true);

  DrawList(recorder->triangles, ePrim_TriangleList, recorder->texture);
  DrawList(recorder->lines, ePrim_LineList, recorder->texture);
  DrawList(recorder->points, ePrim_PointList, recorder->texture);

  GPUState_SetTexRepeat(repeat);
  Graphics_SetMatrix(eMatrix_World, world);
  Graphics_MarkCullBoundsDirty();
}

void GraphicsRecorder_ReleaseBuffers(GraphicsRecorder* recorder) {
  Release(recorder->triangles);
  Release(recorder->lines);
  Release(recorder->points);
}

// Captures the primitives of the 3D primitive builder as three vertex lists
// (triangles, lines, points) of the 36-byte format, uploads each list once
// into its own GPU buffer and draws the lists at a position as often as
// asked. The 3D models keep one recorder per texture they were drawn with.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Graphics_API/Primitive3D.h"

struct Texture;
struct VertexBufferNode;

struct RecordedList {
  std::vector<Vertex3D> vertices;
  VertexBufferNode* buffer = nullptr;
};

struct GraphicsRecorder {
  GraphicsRecorder* next = nullptr;
  GraphicsRecorder* prev = nullptr;
  // The draw colour (bit 0 cleared) that vertices without an explicit
  // colour received; 0 when no vertex did.
  int32_t colourKey = -2;
  int64_t textureValue = -1;  // the texture argument it was made for
  Texture* texture = nullptr;
  RecordedList triangles, lines, points;

  GraphicsRecorder() = default;
  GraphicsRecorder(const GraphicsRecorder&) = delete;
  GraphicsRecorder& operator=(const GraphicsRecorder&) = delete;
  ~GraphicsRecorder();
};

// Strips and fans become lists; a strip keeps the winding of its first
// triangle. Too few vertices for the kind add nothing.
void GraphicsRecorder_AddPrimitive(GraphicsRecorder* recorder, int32_t kind, int32_t count, const Vertex3D* vertices);
// Vertices in the old key's colour take the new colour (bit 0 cleared);
// nothing when the key has bit 0 set. The GPU buffers are rebuilt at the
// next draw.
void GraphicsRecorder_ReplaceColour(GraphicsRecorder* recorder, uint32_t colour);
// Draws the lists translated by (x, y, z) in the current world, with
// texture repeat on; the world matrix and repeat flag are left as found.
void GraphicsRecorder_Draw(GraphicsRecorder* recorder, float x, float y, float z);
void GraphicsRecorder_ReleaseBuffers(GraphicsRecorder* recorder);

// User vertex buffers and vertex formats as the buffer built-ins read them
// (buffer_create_from_vertex_buffer and its kin).
//
// The answers come from the vertex buffer table and the format registry;
// tests may install an access of their own in their place.
#pragma once

#include <cstdint>

#include "runtime/Graphics_API/VertexFormat.h"

struct VertexBufferRecord {
  uint8_t* bytes;       // CPU bytes: the vertices one after another
  int32_t vertexCount;
  bool frozen;          // frozen into a GPU buffer: the CPU bytes are gone
  int32_t formatId;     // -1 before any vertex was begun
};

class VertexBufferAccess {
 public:
  virtual ~VertexBufferAccess() = default;
  virtual VertexBufferRecord* Get(int index) = 0;
  virtual VertexFormat* FindFormat(int formatId) = 0;
};

// Installs an access in place of the real tables (null: the real tables).
void SetVertexBufferAccess(VertexBufferAccess* access);

VertexBufferRecord* VertexBuffer_Get(int index);
VertexFormat* VertexFormat_Find(int formatId);

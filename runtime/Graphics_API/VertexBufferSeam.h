// User vertex buffers and vertex formats as the buffer built-ins read them
// (buffer_create_from_vertex_buffer and its kin).
//
// SEAM: vertex buffers and formats belong to the graphics device. Until it
// arrives there are none; the device (and tests) install the access below.
#pragma once

#include <cstdint>

struct VertexBufferRecord {
  uint8_t* bytes;       // CPU bytes: the vertices one after another
  int32_t vertexCount;
  bool frozen;          // frozen into a GPU buffer: the CPU bytes are gone
  int32_t formatId;     // -1 before any vertex was begun
};

struct VertexFormat {
  int32_t stride;  // bytes of one vertex
};

class VertexBufferAccess {
 public:
  virtual ~VertexBufferAccess() = default;
  virtual VertexBufferRecord* Get(int index) = 0;
  virtual VertexFormat* FindFormat(int formatId) = 0;
};

// Installs the access (null: no vertex buffers).
void SetVertexBufferAccess(VertexBufferAccess* access);

VertexBufferRecord* VertexBuffer_Get(int index);
VertexFormat* VertexFormat_Find(int formatId);

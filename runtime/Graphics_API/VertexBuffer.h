// User vertex buffers: CPU bytes written vertex by vertex between
// vertex_begin and vertex_end in the layout of a user vertex format, drawn
// through the batch, optionally frozen into a static device buffer.
#pragma once

#include <cstdint>

#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Graphics_API/VertexBufferSeam.h"
#include "runtime/Graphics_API/VertexFormat.h"

// The record the buffer built-ins read (bytes, vertex count, frozen,
// recorded format) plus the builder's state.
struct VertexBuffer : VertexBufferRecord {
  uint32_t capacity = 0;
  uint32_t offset = 0;  // checked writers: start of the current vertex; fast: end of the last element
  int32_t elementIndex = 0;
  int32_t elementCount = 0;
  uint32_t writtenMask = 0;
  int32_t buildingFormat = -1;
  VertexFormat* formatRecord = nullptr;
  VertexBufferNode* frozenBuffer = nullptr;
};

inline constexpr uint32_t kVertexBufferDefaultBytes = 0x8000;

// A new buffer of `bytes` CPU bytes in the first free slot; its index.
int32_t VertexBuffer_Create(uint32_t bytes);
// Null for an index outside the table or an empty slot.
VertexBuffer* VertexBuffer_FromIndex(int32_t index);
// Frees the bytes and the frozen buffer and empties the slot; false when
// there was no buffer.
bool VertexBuffer_Delete(int32_t index);
// Every buffer (shut-down and tests).
void VertexBuffer_DeleteAll();

// Builder. Begin and End report their refusals as fatal script errors.
void VertexBuffer_Begin(int32_t index, int32_t format);
void VertexBuffer_End(int32_t index);

// Checked element write: the element of `usage` and `type` (usage < 0:
// the first unwritten element of `type`, whatever its usage) not yet
// written in this vertex; its bytes, or null after the fatal report.
// `name` is the writer's name in the out-of-order warning.
uint8_t* VertexBuffer_CheckedElement(VertexBuffer* buffer, int32_t usage, int32_t type, const char* name);
// Fast element write: the next element in declaration order, no checks.
uint8_t* VertexBuffer_FastElement(VertexBuffer* buffer);

// Direct-call writers of compiled game code (fast behaviour; an index
// outside the table does nothing).
void VertexBuffer_WritePosition(int32_t index, float x, float y);
void VertexBuffer_WritePosition3D(int32_t index, float x, float y, float z);
void VertexBuffer_WriteNormal(int32_t index, float x, float y, float z);
void VertexBuffer_WriteTexcoord(int32_t index, float u, float v);
void VertexBuffer_WriteColour(int32_t index, uint32_t colour, double alpha);

// Copies the used bytes into a static device buffer and drops the CPU bytes.
void VertexBuffer_Freeze(VertexBuffer* buffer);
// Draws a buffer whose building has ended. Returns a fatal error text for
// the caller to report, or null.
const char* VertexBuffer_Submit(VertexBuffer* buffer, int32_t kind, Texture* texture, bool gameShaderCurrent);
void VertexBuffer_ReleaseAllFrozen();

#include "runtime/Graphics_API/VertexBuffer.h"

#include <algorithm>
#include <cstring>

#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

VertexBuffer** table = nullptr;
int32_t tableSize = 0;

bool BufferIsUsable(int32_t index) {
  const VertexBuffer* buffer = VertexBuffer_FromIndex(index);
  return buffer != nullptr && !buffer->frozen;
}

// At the start of a vertex the bytes grow by half their size plus a vertex
// when the next vertex would not fit.
void EnsureRoomForVertex(VertexBuffer* buffer, uint32_t stride) {
  if (buffer->capacity >= buffer->offset + stride) return;
  const uint32_t grown = std::max(buffer->capacity + buffer->capacity / 2 + stride, buffer->offset + stride);
  buffer->bytes = static_cast<uint8_t*>(MEM_REALLOC(buffer->bytes, grown));
  buffer->capacity = grown;
}

void CompleteVertex(VertexBuffer* buffer) {
  buffer->writtenMask = 0;
  ++buffer->vertexCount;
  buffer->offset += uint32_t(buffer->formatRecord->stride);
}

void StoreFloats(uint8_t* at, const float* values, int count) {
  if (at != nullptr) std::memcpy(at, values, sizeof(float) * size_t(count));
}

// Largest piece of a list that keeps whole primitives: 1, 2 or 3 vertices.
int32_t PieceVertices(int32_t kind, int32_t stride) {
  const int32_t perPrimitive = kind == ePrim_LineList ? 2 : kind == ePrim_TriangleList ? 3 : 1;
  const int32_t most = std::min(kBatchMinBufferBytes / stride, kBatchMaxVertices);
  return most / perPrimitive * perPrimitive;
}

}  // namespace

int32_t VertexBuffer_Create(uint32_t bytes) {
  int32_t slot = 0;
  while (slot < tableSize && table[slot] != nullptr) ++slot;
  if (slot == tableSize) {
    const int32_t grown = tableSize == 0 ? 32 : tableSize * 2;
    table = static_cast<VertexBuffer**>(MEM_REALLOC(table, sizeof(VertexBuffer*) * size_t(grown)));
    std::fill(table + tableSize, table + grown, nullptr);
    tableSize = grown;
  }
  auto* buffer = new VertexBuffer();
  buffer->bytes = static_cast<uint8_t*>(MEM_ALLOC(bytes, true));
  buffer->capacity = bytes;
  buffer->vertexCount = 0;
  buffer->frozen = false;
  buffer->formatId = -1;
  table[slot] = buffer;
  return slot;
}

VertexBuffer* VertexBuffer_FromIndex(int32_t index) {
  return index >= 0 && index < tableSize ? table[index] : nullptr;
}

bool VertexBuffer_Delete(int32_t index) {
  VertexBuffer* buffer = VertexBuffer_FromIndex(index);
  if (buffer == nullptr) return false;
  MEM_FREE(buffer->bytes);
  if (buffer->frozenBuffer != nullptr) {
    DynamicVertexBuffer_Release(buffer->frozenBuffer);
    delete buffer->frozenBuffer;
  }
  delete buffer;
  table[index] = nullptr;
  return true;
}

void VertexBuffer_DeleteAll() {
  for (int32_t i = 0; i < tableSize; ++i) VertexBuffer_Delete(i);
}

void VertexBuffer_Begin(int32_t index, int32_t format) {
  if (!BufferIsUsable(index)) {
    ReportScriptError("Illegal vertex buffer specified");
    return;
  }
  VertexFormat* record = VertexFormat_Lookup(format);
  if (record == nullptr) {
    ReportScriptError("Illegal vertex format specified");
    return;
  }
  VertexBuffer* buffer = table[index];
  buffer->writtenMask = 0;
  buffer->offset = 0;
  buffer->elementIndex = 0;
  buffer->vertexCount = 0;
  buffer->buildingFormat = format;
  buffer->elementCount = record->elementCount;
  buffer->formatRecord = record;
}

void VertexBuffer_End(int32_t index) {
  if (!BufferIsUsable(index)) {
    ReportScriptError("Illegal vertex buffer specified.");
    return;
  }
  VertexBuffer* buffer = table[index];
  if (buffer->writtenMask != 0) {
    ReportScriptError("Must finish writing vertex before end.");
    return;
  }
  buffer->formatId = buffer->buildingFormat;
  buffer->buildingFormat = -1;
  buffer->formatRecord = nullptr;
}

uint8_t* VertexBuffer_CheckedElement(VertexBuffer* buffer, int32_t usage, int32_t type, const char* name) {
  // The format may have been deleted while the buffer was being built.
  VertexFormat* format = VertexFormat_Lookup(buffer->buildingFormat);
  if (format == nullptr || format != buffer->formatRecord) {
    ReportRuntimeError("VERTEX BUILDER: vertex format invalid\n\n", true);
    return nullptr;
  }
  const bool anyUsage = usage < 0;
  bool sawWritten = false;
  for (int32_t i = 0; i < format->elementCount; ++i) {
    const VertexFormatElement& element = format->elements[i];
    if (element.type != type || (!anyUsage && element.usage != usage)) continue;
    if ((buffer->writtenMask & element.writeBit) != 0) {
      sawWritten = true;
      continue;
    }
    if (buffer->writtenMask == 0) EnsureRoomForVertex(buffer, uint32_t(format->stride));
    if (!anyUsage) {
      for (uint32_t bit = 1; bit < element.writeBit; bit <<= 1) {
        if ((buffer->writtenMask & bit) == 0) {
          DebugConsole->Output(
              "warning - %s - vertex buffer is being filled out of order, should be filled in same order as "
              "format declaration\n",
              name);
        }
      }
    }
    buffer->writtenMask |= element.writeBit;
    uint8_t* at = buffer->bytes + buffer->offset + element.offset;
    // The vertex is counted once its last element is written; the caller
    // still writes through `at`, which stays inside this vertex.
    if (buffer->writtenMask == format->allBits) CompleteVertex(buffer);
    return at;
  }
  ReportRuntimeError(sawWritten ? "VERTEX BUILDER: element already written, must write the whole vertex first\n\n"
                                : "VERTEX BUILDER: Vertex format does not contain selected type.\n\n",
                     true);
  return nullptr;
}

uint8_t* VertexBuffer_FastElement(VertexBuffer* buffer) {
  const VertexFormat* format = buffer->formatRecord;
  if (format == nullptr || buffer->frozen || buffer->elementIndex >= format->elementCount) return nullptr;
  const VertexFormatElement& element = format->elements[buffer->elementIndex];
  if (buffer->elementIndex == 0) EnsureRoomForVertex(buffer, uint32_t(format->stride));
  uint8_t* at = buffer->bytes + buffer->offset;
  buffer->offset += uint32_t(VertexElementType_Size(element.type));
  if (++buffer->elementIndex == buffer->elementCount) {
    buffer->elementIndex = 0;
    ++buffer->vertexCount;
  }
  return at;
}

namespace {
uint8_t* DirectElement(int32_t index) {
  VertexBuffer* buffer = VertexBuffer_FromIndex(index);
  return buffer != nullptr ? VertexBuffer_FastElement(buffer) : nullptr;
}
}  // namespace

void VertexBuffer_WritePosition(int32_t index, float x, float y) {
  const float values[] = {x, y};
  StoreFloats(DirectElement(index), values, 2);
}

void VertexBuffer_WritePosition3D(int32_t index, float x, float y, float z) {
  const float values[] = {x, y, z};
  StoreFloats(DirectElement(index), values, 3);
}

void VertexBuffer_WriteNormal(int32_t index, float x, float y, float z) {
  const float values[] = {x, y, z};
  StoreFloats(DirectElement(index), values, 3);
}

void VertexBuffer_WriteTexcoord(int32_t index, float u, float v) {
  const float values[] = {u, v};
  StoreFloats(DirectElement(index), values, 2);
}

void VertexBuffer_WriteColour(int32_t index, uint32_t colour, double alpha) {
  uint8_t* at = DirectElement(index);
  if (at == nullptr) return;
  const int32_t alphaByte = std::clamp(int32_t(alpha * 255.0), 0, 255);
  const uint32_t packed = (colour & 0xFFFFFFu) | (uint32_t(alphaByte) << 24);
  std::memcpy(at, &packed, 4);
}

void VertexBuffer_Freeze(VertexBuffer* buffer) {
  auto* node = new VertexBufferNode();
  DynamicVertexBuffer_Create(node, buffer->formatId, buffer->vertexCount, 0);
  DynamicVertexBuffer_Upload(node, buffer->bytes, buffer->offset);
  buffer->frozenBuffer = node;
  buffer->frozen = true;
  MEM_FREE(buffer->bytes);
  buffer->bytes = nullptr;
  buffer->capacity = 0;
}

const char* VertexBuffer_Submit(VertexBuffer* buffer, int32_t kind, Texture* texture, bool gameShaderCurrent) {
  if (buffer->frozen) {
    // A frozen buffer keeps no CPU bytes to expand a fan from.
    if (kind >= ePrim_PointList && kind <= ePrim_TriangleStrip) {
      Batch_Flush();
      Batch_DrawVertexBuffer(kind, buffer->vertexCount, 0, buffer->formatId, texture, buffer->frozenBuffer);
    }
    return nullptr;
  }
  const VertexFormat* format = VertexFormat_Lookup(buffer->formatId);
  if (format == nullptr) return "vertex_submit: vertex format invalid";
  const uint32_t needed = (1u << eUsage_Position) | (1u << eUsage_Colour);
  if (!gameShaderCurrent && (format->usageMask & needed) != needed) {
    return "vertex_submit: vertex format not supported by fixed function emulation (at a minimum you need position "
           "and colour)";
  }
  const int32_t stride = format->stride;
  const int32_t count = buffer->vertexCount;
  if (stride <= 0 || count <= 0) return nullptr;
  if (int64_t(stride) * count < kBatchMinBufferBytes && count < kBatchMaxVertices) {
    void* room = Batch_Alloc(kind, texture, buffer->formatId, count);
    std::memcpy(room, buffer->bytes, size_t(stride) * size_t(count));
    return nullptr;
  }
  if (kind != ePrim_PointList && kind != ePrim_LineList && kind != ePrim_TriangleList) return nullptr;
  const int32_t piece = PieceVertices(kind, stride);
  if (piece <= 0) return nullptr;
  for (int32_t first = 0; first < count; first += piece) {
    const int32_t n = std::min(piece, count - first);
    void* room = Batch_Alloc(kind, texture, buffer->formatId, n);
    std::memcpy(room, buffer->bytes + size_t(stride) * size_t(first), size_t(stride) * size_t(n));
  }
  return nullptr;
}

void VertexBuffer_ReleaseAllFrozen() {
  for (int32_t i = 0; i < tableSize; ++i) {
    if (table[i] != nullptr && table[i]->frozenBuffer != nullptr) DynamicVertexBuffer_Release(table[i]->frozenBuffer);
  }
}

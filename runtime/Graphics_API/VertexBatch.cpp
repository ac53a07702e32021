#include "runtime/Graphics_API/VertexBatch.h"

#include <algorithm>
#include <cstring>

#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/VertexBatchLinks.h"
#include "runtime/Graphics_API/VertexFormat.h"
#include "runtime/Platform/MemoryManager.h"

namespace {

struct Batch {
  int32_t kind = -1;
  Texture* texture = nullptr;
  int32_t format = 0;
  int32_t stride = 0;
  bool noAppend = true;
  int32_t vertexCount = 0;
  int32_t capacity = 0;  // vertices of the current stride the staging area holds
  uint8_t* staging = nullptr;
  uint32_t stagingSize = 0;
} batch;

struct Ring {
  VertexBufferNode* head = nullptr;
  VertexBufferNode* tail = nullptr;
  VertexBufferNode* current = nullptr;
} ring;

BatchCounters counters = {0, 0, 0, 0, 0, 0, 0, 1, -1, 0};

// Indices of the compacted triangle lists: one buffer written front to back
// without waiting for the draws that read its earlier parts, and replaced
// (orphaned) only when it is full.
struct IndexStore {
  ID3D11Buffer* buffer = nullptr;
  uint32_t capacity = 0;  // indices
  uint32_t used = 0;
} indexStore;

uint32_t NextPowerOfTwo(uint32_t n) {
  uint32_t size = 1;
  while (size < n) size <<= 1;
  return size;
}

void GrowStaging(uint32_t bytes) {
  const uint32_t size = NextPowerOfTwo(bytes);
  batch.staging = static_cast<uint8_t*>(MEM_REALLOC(batch.staging, size));
  batch.stagingSize = size;
}

bool IsStripOrFan(int32_t kind) {
  return kind == ePrim_LineStrip || kind == ePrim_TriangleStrip || kind == ePrim_TriangleFan;
}

// The fewest vertices that make one primitive of a kind; a run with fewer
// has nothing to draw.
int32_t MinimumVertices(int32_t kind) {
  switch (kind) {
    case ePrim_LineList:
    case ePrim_LineStrip: return 2;
    case ePrim_TriangleList:
    case ePrim_TriangleStrip:
    case ePrim_TriangleFan: return 3;
    default: return 1;
  }
}

void EmptyBatch() {
  batch.kind = -1;
  batch.noAppend = true;
  batch.vertexCount = 0;
}

VertexBufferNode* AppendNode(uint32_t bytesNeeded) {
  auto* node = new VertexBufferNode();
  const int32_t vertices = int32_t(std::max<uint32_t>(kBatchMinBufferBytes, bytesNeeded) / uint32_t(batch.stride));
  DynamicVertexBuffer_Create(node, batch.format, vertices, 2);
  if (ring.tail != nullptr) ring.tail->next = node;
  else ring.head = node;
  ring.tail = node;
  ++counters.nodeCount;
  return node;
}

// A ring node with room for bytesNeeded at a stride-aligned write offset:
// the current node if it still has room, else the first node after it that
// was last used in an earlier frame, else a new node.
VertexBufferNode* ChooseNode(uint32_t bytesNeeded) {
  const uint32_t stride = uint32_t(batch.stride);
  if (VertexBufferNode* node = ring.current) {
    const uint32_t aligned = (node->writeOffset + stride - 1) / stride * stride;
    if (uint64_t(aligned) + bytesNeeded <= node->capacity) {
      node->writeOffset = aligned;
      return node;
    }
  }
  uint32_t visited = 0;
  VertexBufferNode* start = ring.current != nullptr && ring.current->next != nullptr ? ring.current->next : ring.head;
  VertexBufferNode* node = start;
  for (uint32_t i = 0; node != nullptr && i < counters.nodeCount; ++i) {
    ++visited;
    if (node->capacity >= bytesNeeded && node->frameStamp + 1 <= counters.frame) {
      counters.maxNodesVisited = std::max(counters.maxNodesVisited, visited);
      node->writeOffset = 0;
      return node;
    }
    node = node->next != nullptr ? node->next : ring.head;
  }
  counters.maxNodesVisited = std::max(counters.maxNodesVisited, visited);
  return AppendNode(bytesNeeded);
}

// Writes the waiting vertices into the mapped buffer, a fan as the
// triangle list (0, i, i + 1).
void CopyVertices(uint8_t* out, bool fan) {
  const size_t stride = size_t(batch.stride);
  if (!fan) {
    std::memcpy(out, batch.staging, stride * size_t(batch.vertexCount));
    return;
  }
  for (int32_t i = 1; i <= batch.vertexCount - 2; ++i) {
    std::memcpy(out, batch.staging, stride);
    std::memcpy(out + stride, batch.staging + stride * size_t(i), stride * 2);
    out += stride * 3;
  }
}

// A game shader samples the base texture at its own slot; the built-in
// pairs at stage 0.
int32_t BaseTextureStage() {
  return Shader_CurrentProgram() != nullptr ? std::max(0, Shader_CurrentBaseTextureSlot()) : 0;
}

bool SameVertex(const uint8_t* a, const uint8_t* b, size_t stride) { return std::memcmp(a, b, stride) == 0; }

// Quads reach the batch as six vertices of which two repeat earlier ones
// (TL TR BR BR BL TL, or TL TR BL TR BR BL for parts). The rasteriser's
// vertex stage is the cost of small sprites, so each group of six is handed
// over as its distinct vertices and an index list that rebuilds the same
// triangles; any other group goes as it is. Answers the vertices written.
uint32_t CompactTriangleList(uint8_t* out, uint32_t* indices) {
  const size_t stride = size_t(batch.stride);
  const uint8_t* in = batch.staging;
  const uint32_t count = uint32_t(batch.vertexCount);
  uint32_t written = 0, i = 0;
  for (; i + 6 <= count; i += 6, in += 6 * stride, indices += 6) {
    const uint8_t* v[6];
    for (int k = 0; k < 6; ++k) v[k] = in + size_t(k) * stride;
    const bool strip = SameVertex(v[3], v[2], stride) && SameVertex(v[5], v[0], stride);
    const bool part = !strip && SameVertex(v[3], v[1], stride) && SameVertex(v[5], v[2], stride);
    if (!strip && !part) {
      std::memcpy(out + written * stride, in, 6 * stride);
      for (uint32_t k = 0; k < 6; ++k) indices[k] = written + k;
      written += 6;
      continue;
    }
    for (int k : {0, 1, 2, 4}) {
      std::memcpy(out + written * stride, v[k], stride);
      ++written;
    }
    const uint32_t b = written - 4;
    const uint32_t pattern[2][6] = {{0, 1, 2, 2, 3, 0}, {0, 1, 2, 1, 3, 2}};
    for (int k = 0; k < 6; ++k) indices[k] = b + pattern[part ? 1 : 0][k];
  }
  for (; i < count; ++i, in += stride) {
    std::memcpy(out + written * stride, in, stride);
    *indices++ = written++;
  }
  return written;
}

// Room for count indices; *first receives the index the room starts at.
uint32_t* MapIndices(uint32_t count, uint32_t* first) {
  if (count > indexStore.capacity) {
    BatchLink_Release(indexStore.buffer);
    indexStore.capacity = std::max<uint32_t>(count, uint32_t(kBatchMaxVertices) * 64);
    indexStore.buffer = BatchLink_CreateIndexBuffer(indexStore.capacity * 4);
    indexStore.used = indexStore.capacity;
  }
  const bool wrap = indexStore.used + count > indexStore.capacity;
  if (wrap) indexStore.used = 0;
  auto* mapped = static_cast<uint32_t*>(BatchLink_Map(indexStore.buffer, wrap));
  if (mapped == nullptr) return nullptr;
  *first = indexStore.used;
  indexStore.used += count;
  return mapped + *first;
}

bool DrawIndexedList(VertexBufferNode* node) {
  uint32_t firstIndex = 0;
  uint32_t* indices = MapIndices(uint32_t(batch.vertexCount), &firstIndex);
  if (indices == nullptr) return false;
  void* mapped = BatchLink_Map(node->buffer, node->writeOffset == 0);
  if (mapped == nullptr) {
    BatchLink_Unmap(indexStore.buffer);
    return false;
  }
  const uint32_t written = CompactTriangleList(static_cast<uint8_t*>(mapped) + node->writeOffset, indices);
  BatchLink_Unmap(node->buffer);
  BatchLink_Unmap(indexStore.buffer);
  BatchLink_BindTexture(BaseTextureStage(), batch.texture);
  Batch_DrawIndexed(ePrim_TriangleList, batch.vertexCount, firstIndex, node->writeOffset, batch.format,
                    node->buffer, indexStore.buffer);
  node->writeOffset += written * uint32_t(batch.stride);
  return true;
}

void DrawWaiting() {
  counters.largestBatch = std::max(counters.largestBatch, uint32_t(batch.vertexCount));
  const bool fan = batch.kind == ePrim_TriangleFan;
  const int32_t drawnKind = fan ? ePrim_TriangleList : batch.kind;
  const int32_t drawnCount = fan ? (batch.vertexCount - 2) * 3 : batch.vertexCount;
  const uint32_t bytesNeeded = uint32_t(drawnCount) * uint32_t(batch.stride);

  VertexBufferNode* node = ChooseNode(bytesNeeded);
  ring.current = node;
  node->frameStamp = counters.frame;
  if (batch.kind == ePrim_TriangleList && DrawIndexedList(node)) {
    // written and drawn
  } else if (void* mapped = BatchLink_Map(node->buffer, node->writeOffset == 0)) {
    CopyVertices(static_cast<uint8_t*>(mapped) + node->writeOffset, fan);
    BatchLink_Unmap(node->buffer);
    BatchLink_BindTexture(BaseTextureStage(), batch.texture);
    Batch_Draw(drawnKind, drawnCount, node->writeOffset, batch.format, node->buffer);
    node->writeOffset += bytesNeeded;
  } else {
    node->writeOffset += bytesNeeded;
  }
  counters.frameVertices += uint32_t(drawnCount);
  ++counters.drawCalls;
  counters.lastDrawKind = drawnKind;
  counters.lastDrawCount = drawnCount;
}

}  // namespace

void* Batch_Alloc(int32_t kind, Texture* texture, int32_t format, int32_t count) {
  ++counters.allocCalls;
  int32_t reserve;
  if (texture == batch.texture && kind == batch.kind && format == batch.format && !BatchLink_StateChangePending() &&
      !batch.noAppend && batch.vertexCount + count <= batch.capacity) {
    reserve = batch.vertexCount;
  } else {
    const int32_t previous = batch.vertexCount;
    Batch_Flush();
    batch.texture = texture;
    batch.kind = kind;
    batch.format = format;
    batch.stride = VertexFormat_StrideOf(format);
    batch.noAppend = IsStripOrFan(kind);
    // A flush for lack of room makes the staging area big enough for the
    // whole run next time.
    reserve = previous + count > batch.capacity ? previous : 0;
    if (reserve + count > kBatchMaxVertices) reserve = 0;
    if (batch.stride <= 0) {
      // Unknown format: nothing can be drawn; hand out scratch room that
      // the flush will drop.
      batch.stride = 0;
      batch.kind = -1;
      batch.capacity = 0;
      const uint32_t scratch = uint32_t(std::max(count, 1)) * 512;  // the widest user vertex
      if (scratch > batch.stagingSize) GrowStaging(scratch);
      return batch.staging;
    }
  }
  const uint64_t bytes = uint64_t(reserve + count) * uint64_t(batch.stride);
  if (bytes > batch.stagingSize) GrowStaging(uint32_t(bytes));
  batch.capacity = int32_t(batch.stagingSize / uint32_t(batch.stride));
  void* room = batch.staging + size_t(batch.stride) * size_t(batch.vertexCount);
  batch.vertexCount += count;
  return room;
}

void Batch_Unreserve(int32_t count) {
  batch.vertexCount = std::max(0, batch.vertexCount - std::max(0, count));
}

void Batch_Flush() {
  if (batch.kind != -1) {
    // Strips and fans too short for one primitive are dropped here: a fan
    // of fewer than 3 vertices would otherwise draw a negative count.
    if (batch.vertexCount >= MinimumVertices(batch.kind) && batch.stride > 0) DrawWaiting();
    EmptyBatch();
  }
  BatchLink_CommitState();
}

void Batch_DrawVertexBuffer(int32_t kind, int32_t count, uint32_t byteOffset, int32_t format, Texture* texture,
                            VertexBufferNode* node) {
  if (node == nullptr) return;
  Batch_Flush();
  BatchLink_BindTexture(BaseTextureStage(), texture);
  if (node->buffer != nullptr) Batch_Draw(kind, count, byteOffset, format, node->buffer);
  ++counters.drawCalls;
  counters.lastDrawKind = kind;
  counters.lastDrawCount = count;
}

void DynamicVertexBuffer_Create(VertexBufferNode* node, int32_t format, int32_t vertexCount, int32_t flags) {
  node->format = format;
  node->stride = VertexFormat_StrideOf(format);
  node->flags = flags;
  node->capacity = uint32_t(std::max(0, vertexCount)) * uint32_t(std::max(0, node->stride));
  node->buffer = node->capacity > 0 ? BatchLink_CreateVertexBuffer(node->capacity, (flags & 2) != 0) : nullptr;
}

void DynamicVertexBuffer_Upload(VertexBufferNode* node, const void* data, uint32_t bytes) {
  if (node == nullptr || node->buffer == nullptr) return;
  BatchLink_Upload(node->buffer, data, std::min(bytes, node->capacity));
}

void DynamicVertexBuffer_Release(VertexBufferNode* node) {
  if (node == nullptr || node->buffer == nullptr) return;
  BatchLink_Release(node->buffer);
  node->buffer = nullptr;
}

void Batch_NewFrame() {
  ++counters.frame;
  EmptyBatch();
  counters.maxFrameVertices = std::max(counters.maxFrameVertices, counters.frameVertices);
  counters.frameVertices = 0;
}

void Batch_ReleaseRing() {
  for (VertexBufferNode* node = ring.head; node != nullptr;) {
    VertexBufferNode* next = node->next;
    DynamicVertexBuffer_Release(node);
    delete node;
    node = next;
  }
  ring = Ring();
  BatchLink_Release(indexStore.buffer);
  indexStore = IndexStore();
  counters.nodeCount = 0;
  counters.maxNodesVisited = 0;
}

const BatchCounters& Batch_GetCounters() { return counters; }
int32_t Batch_PendingVertexCount() { return batch.vertexCount; }
int32_t Batch_PendingKind() { return batch.kind; }

void Batch_ForgetTexture(Texture* texture) {
  if (texture != nullptr && batch.texture == texture) batch.texture = nullptr;
}

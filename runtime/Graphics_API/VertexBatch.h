// The process-wide vertex batch: every draw of the runtime reserves its
// vertices here, and runs of compatible requests (same texture, primitive
// kind, vertex format and no pending GPU state change) become one draw call
// from a ring of dynamic vertex buffers.
//
// Formats are a built-in stride (16: x y z colour; 24: u v colour x y z;
// 36: x y z normal colour u v) or a user vertex format id (0x1000000 | n).
#pragma once

#include <cstdint>

struct Texture;
class ID3D11Buffer;

// Primitive kinds.
enum PrimitiveKind : int32_t {
  ePrim_PointList = 1,
  ePrim_LineList = 2,
  ePrim_LineStrip = 3,
  ePrim_TriangleList = 4,
  ePrim_TriangleStrip = 5,
  ePrim_TriangleFan = 6,  // drawn as a triangle list
};

inline constexpr int32_t kBatchMaxVertices = 0x4000;

// The built-in vertex layouts of stride 16 (untextured) and 24 (textured),
// as drawing code writes them into the room Batch_Alloc hands out.
struct BatchVertex16 {
  float x, y, z;
  uint32_t colour;
};
struct BatchVertex24 {
  float u, v;
  uint32_t colour;
  float x, y, z;
};
static_assert(sizeof(BatchVertex16) == 16 && sizeof(BatchVertex24) == 24);
inline constexpr int32_t kBatchMinBufferBytes = 0x90000;

// One vertex buffer of the ring (or of a frozen user buffer).
struct VertexBufferNode {
  ID3D11Buffer* buffer = nullptr;
  int32_t format = 0;
  int32_t stride = 0;
  int32_t flags = 0;
  uint32_t capacity = 0;     // bytes
  uint32_t writeOffset = 0;  // bytes
  uint64_t frameStamp = 0;
  VertexBufferNode* next = nullptr;
};

// Counters for the debug overlay and for tests.
struct BatchCounters {
  uint32_t allocCalls;
  uint32_t drawCalls;
  uint32_t frameVertices;
  uint32_t maxFrameVertices;
  uint32_t largestBatch;
  uint32_t maxNodesVisited;
  uint32_t nodeCount;
  uint64_t frame;
  // The last draw issued by a flush: its kind and vertex count.
  int32_t lastDrawKind;
  int32_t lastDrawCount;
};

// Room for count vertices of the format's stride; the caller writes every
// byte before the next batch call. count <= Batch_GetMaxVertices().
void* Batch_Alloc(int32_t kind, Texture* texture, int32_t format, int32_t count);
// Gives back the last count vertices of the latest reservation.
void Batch_Unreserve(int32_t count);
// Draws what is waiting, then commits the pending GPU state.
void Batch_Flush();
inline int32_t Batch_GetMaxVertices() { return kBatchMaxVertices; }
inline int32_t Batch_GetMinBufferBytes() { return kBatchMinBufferBytes; }

// One device draw of count vertices of a buffer from a byte offset, with
// the shaders and input layout the format and the current shader call for.
void Batch_Draw(int32_t kind, int32_t count, uint32_t byteOffset, int32_t format, ID3D11Buffer* buffer);
// The same with indexCount 32-bit indices, from firstIndex of the index
// buffer on, into the vertices from byteOffset on.
void Batch_DrawIndexed(int32_t kind, int32_t indexCount, uint32_t firstIndex, uint32_t byteOffset, int32_t format,
                       ID3D11Buffer* buffer, ID3D11Buffer* indices);
// Flushes, binds the texture and draws a node's buffer; nothing for null.
void Batch_DrawVertexBuffer(int32_t kind, int32_t count, uint32_t byteOffset, int32_t format, Texture* texture,
                            VertexBufferNode* node);

// flags bit 1 (2): dynamic with CPU write access; else default usage.
void DynamicVertexBuffer_Create(VertexBufferNode* node, int32_t format, int32_t vertexCount, int32_t flags);
void DynamicVertexBuffer_Upload(VertexBufferNode* node, const void* data, uint32_t bytes);
void DynamicVertexBuffer_Release(VertexBufferNode* node);

// End of frame: after the last flush, before the present.
void Batch_NewFrame();
// Device created or rebuilt: empties the ring and makes the built-in shader
// pairs and their layouts.
void Batch_CreateBuiltinShaders();
// Releases the ring, the built-in shaders and every layout made for them.
void Batch_Shutdown();
// Releases and deletes every ring node (part of Batch_Shutdown).
void Batch_ReleaseRing();

const BatchCounters& Batch_GetCounters();
// Vertices waiting in the batch and their kind (-1 when none).
int32_t Batch_PendingVertexCount();
int32_t Batch_PendingKind();
// Forgets a texture that is being freed: waiting vertices then draw with no
// texture.
void Batch_ForgetTexture(Texture* texture);

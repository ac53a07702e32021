// The immediate 3D primitive builder and the six shapes built on it. A
// primitive collects vertices of the 36-byte format in a fixed array and
// hands them to the vertex batch, or to a graphics recorder while a model
// is being recorded. Long primitives are drawn in pieces; strips and fans
// carry their joint vertices over so nothing is lost between pieces.
#pragma once

#include <cstdint>

struct GraphicsRecorder;

// One vertex of the 36-byte format.
struct Vertex3D {
  float x, y, z;
  float nx, ny, nz;
  uint32_t colour;
  float u, v;
};
static_assert(sizeof(Vertex3D) == 36);

inline constexpr int32_t kPrimitive3DVertices = 1001;

// Starts a primitive of kind 1..6 with a texture page index, -1 for none,
// or a texture page entry handle; answers the vertices per draw (0 for an
// unknown kind, whose vertices then replace each other).
int32_t Primitive3D_Begin(int32_t kind, int64_t texture);
void Primitive3D_Vertex(float x, float y, float z);
void Primitive3D_VertexColour(float x, float y, float z, uint32_t colour, float alpha);
void Primitive3D_VertexTexture(float x, float y, float z, float u, float v);
void Primitive3D_VertexTextureColour(float x, float y, float z, float u, float v, uint32_t colour, float alpha);
void Primitive3D_VertexNormal(float x, float y, float z, float nx, float ny, float nz);
void Primitive3D_VertexNormalColour(float x, float y, float z, float nx, float ny, float nz, uint32_t colour,
                                    float alpha);
void Primitive3D_VertexNormalTexture(float x, float y, float z, float nx, float ny, float nz, float u, float v);
void Primitive3D_VertexNormalTextureColour(float x, float y, float z, float nx, float ny, float nz, float u,
                                           float v, uint32_t colour, float alpha);
// Draws what was collected; the vertices stay until the next begin.
void Primitive3D_End();
int32_t Primitive3D_VertexCount();
const Vertex3D* Primitive3D_Vertices();

// The recorder that takes primitives instead of the batch; null for none.
void Primitive3D_SetRecorder(GraphicsRecorder* recorder);

// The draw colour as vertices without a colour take it: bit 0 cleared, so
// that it never equals an explicit colour (which has bit 0 set).
uint32_t Primitive3D_DrawColourKey();

// Shapes in the draw colour over the box (x1..x2, y1..y2, z1..z2);
// texture coordinates run to the repeats, with texture repeat on.
struct ShapeBox {
  float x1, y1, z1, x2, y2, z2;
};
void Shape3D_Block(const ShapeBox& box, int64_t texture, float hRepeat, float vRepeat);
void Shape3D_Cylinder(const ShapeBox& box, int64_t texture, float hRepeat, float vRepeat, bool closed, int32_t steps);
void Shape3D_Cone(const ShapeBox& box, int64_t texture, float hRepeat, float vRepeat, bool closed, int32_t steps);
void Shape3D_Ellipsoid(const ShapeBox& box, int64_t texture, float hRepeat, float vRepeat, int32_t steps);
void Shape3D_Wall(const ShapeBox& box, int64_t texture, float hRepeat, float vRepeat);
void Shape3D_Floor(const ShapeBox& box, int64_t texture, float hRepeat, float vRepeat);

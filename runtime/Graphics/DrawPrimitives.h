// The draw state (colour, alpha, circle precision, drawing depth) and the 2D
// primitives: points, lines, rectangles, triangles, circles, ellipses,
// rounded rectangles, buttons, health bars and the user primitive. Each
// primitive reserves vertices in the batch and writes them; nothing is drawn
// here directly.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------
// Draw state

void SetDrawColour(uint32_t colour);
void SetDrawAlpha(float alpha);
float GetDrawAlpha();
uint32_t GetDrawColour();  // packed, alpha on top
int32_t GetCirclePrecision();
// Clamped to 4..64 and rounded down to a multiple of 4.
void SetCirclePrecision(int32_t n);
void InitCirclePrecision();
// The z of every vertex drawn from now on.
extern float DrawDepth;
inline float Draw_GetDepth() { return DrawDepth; }
// The corner-id marks of textured quads (shader_enable_corner_id).
void SetCornerIdEnabled(bool enabled);
bool GetCornerIdEnabled();

uint32_t MakeColourRGB(int32_t r, int32_t g, int32_t b);
uint32_t Colour_WithAlpha(uint32_t colour, float alpha);
// The alpha byte of a 0..1 alpha: truncated, 0 below 0, 255 from 256.
uint32_t AlphaByte(float alpha);
// The four corner colours of a textured quad, TL, TR, BR, BL (corner ids
// marked while enabled). The array stays valid until the next call.
const uint32_t* PrepareQuadColours(uint32_t colour, float alpha);
// Marks the four colours with the corner ids in place.
void MarkCornerIds(uint32_t colours[4]);
// Back to the start-up values (tests, game restart).
void ResetDrawState();

// ---------------------------------------------------------------------------
// Primitives

void DrawPoint(float x, float y);
void DrawPointColour(float x, float y, uint32_t colour);
void DrawLine(float x1, float y1, float x2, float y2);
void DrawLineColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2);
void DrawLineWidth(float x1, float y1, float x2, float y2, float width);
void DrawLineWidthColour(float x1, float y1, float x2, float y2, float width, uint32_t c1, uint32_t c2);
void DrawArrow(float x1, float y1, float x2, float y2, float size);
void DrawRectangle(float x1, float y1, float x2, float y2, bool outline);
void DrawRectangleColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                         bool outline);
void DrawTriangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline);
void DrawTriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t c1, uint32_t c2,
                        uint32_t c3, bool outline);
void DrawCircle(float x, float y, float r, bool outline);
void DrawCircleColour(float x, float y, float r, uint32_t c1, uint32_t c2, bool outline);
void DrawEllipse(float x1, float y1, float x2, float y2, bool outline);
void DrawEllipseColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, bool outline);
void DrawRoundRect(float x1, float y1, float x2, float y2, float xrad, float yrad, bool outline);
void DrawRoundRectColour(float x1, float y1, float x2, float y2, float xrad, float yrad, uint32_t c1, uint32_t c2,
                         bool outline);
void DrawButton(float x1, float y1, float x2, float y2, bool up);
void DrawHealthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t minColour,
                   uint32_t midColour, uint32_t maxColour, int32_t direction, bool showBack, bool showBorder);
void DrawClear(uint32_t colour);
void DrawClearAlpha(uint32_t colour, float alpha);

// Centre and edge colours are packed with alpha.
void TessellateEllipse(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline);
void TessellateRoundRect(float x1, float y1, float x2, float y2, float xrad, float yrad, uint32_t centre,
                         uint32_t edge, bool outline);

// ---------------------------------------------------------------------------
// The user primitive

inline constexpr int32_t kPrimitiveMaxVertices = 1001;

// The texture is a page index, -1 for none, or an entry handle. False after
// the fatal "Illegal texture supplied." report.
bool Primitive_Begin(int32_t kind, int64_t texture);
void Primitive_AddVertex(float x, float y);
void Primitive_AddVertexColour(float x, float y, uint32_t colour, float alpha);
void Primitive_AddVertexTexture(float x, float y, float u, float v);
void Primitive_AddVertexTextureColour(float x, float y, float u, float v, uint32_t colour, float alpha);
void Primitive_End();
int32_t Primitive_VertexCount();

// The script-side matrix stack and the view frustum of the matrix
// built-ins. The stack never touches the GPU matrices; scripts combine it
// with matrix_set themselves.
#pragma once

#include <cstdint>

#include "runtime/Graphics_API/Matrix.h"

// 51 entries; entry 0 is the base and never popped.
inline constexpr int32_t kMatrixStackSize = 51;

bool MatrixStack_IsFull();
// The new top is a copy of the old one. False when full.
bool MatrixStack_Push();
// The new top is m x the old top (m applied first). False when full.
bool MatrixStack_PushMultiply(const Matrix44& m);
// Below the base the top stays 0 and the base becomes the identity.
void MatrixStack_Pop();
void MatrixStack_Set(const Matrix44& m);
// Top 0, base the identity.
void MatrixStack_Clear();
const Matrix44& MatrixStack_Top();
bool MatrixStack_IsEmpty();

// Six planes (a, b, c, d): left, right, top, bottom, near, far; a point is
// inside a plane when a x + b y + c z + d >= 0.
struct FrustumPlane {
  float a, b, c, d;
};
// From view x projection.
void Frustum_Build(const Matrix44& viewProjection);
bool Frustum_TestSphere(float x, float y, float z, float radius);
const FrustumPlane* Frustum_Planes();

// Back to the start-up state (tests, game restart).
void MatrixStack_Reset();

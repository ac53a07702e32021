#include "runtime/Graphics_API/MatrixStack.h"

#include <cmath>

namespace {

Matrix44 stack[kMatrixStackSize];
int32_t top = 0;

// Before the first build every plane rejects all but the origin's
// neighbourhood, so nothing passes a test by accident.
constexpr FrustumPlane kUnbuiltPlane = {-99999.0f, -99999.0f, -99999.0f, 0.0f};
FrustumPlane planes[6] = {kUnbuiltPlane, kUnbuiltPlane, kUnbuiltPlane,
                          kUnbuiltPlane, kUnbuiltPlane, kUnbuiltPlane};

FrustumPlane Column(const Matrix44& m, int j) { return {m[j], m[4 + j], m[8 + j], m[12 + j]}; }

FrustumPlane Combine(const FrustumPlane& p, const FrustumPlane& q, float sign) {
  return {p.a + sign * q.a, p.b + sign * q.b, p.c + sign * q.c, p.d + sign * q.d};
}

FrustumPlane Normalised(FrustumPlane p) {
  const float length = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
  return {p.a / length, p.b / length, p.c / length, p.d / length};
}

}  // namespace

bool MatrixStack_IsFull() { return top >= kMatrixStackSize - 1; }

bool MatrixStack_Push() {
  if (MatrixStack_IsFull()) return false;
  stack[top + 1] = stack[top];
  ++top;
  return true;
}

bool MatrixStack_PushMultiply(const Matrix44& m) {
  if (MatrixStack_IsFull()) return false;
  Matrix_Multiply(stack[top + 1], m, stack[top]);
  ++top;
  return true;
}

void MatrixStack_Pop() {
  if (--top < 0) MatrixStack_Clear();
}

void MatrixStack_Set(const Matrix44& m) { stack[top] = m; }

void MatrixStack_Clear() {
  top = 0;
  MatrixIdentity(stack[0]);
}

const Matrix44& MatrixStack_Top() { return stack[top]; }

bool MatrixStack_IsEmpty() { return top == 0; }

void Frustum_Build(const Matrix44& m) {
  const FrustumPlane c0 = Column(m, 0), c1 = Column(m, 1), c2 = Column(m, 2), c3 = Column(m, 3);
  planes[0] = Normalised(Combine(c3, c0, 1.0f));   // left
  planes[1] = Normalised(Combine(c3, c0, -1.0f));  // right
  planes[2] = Normalised(Combine(c3, c1, -1.0f));  // top
  planes[3] = Normalised(Combine(c3, c1, 1.0f));   // bottom
  planes[4] = Normalised(c2);                       // near
  planes[5] = Normalised(Combine(c3, c2, -1.0f));  // far
}

bool Frustum_TestSphere(float x, float y, float z, float radius) {
  for (const FrustumPlane& p : planes) {
    if (p.a * x + p.b * y + p.c * z + p.d + radius < 0.0f) return false;
  }
  return true;
}

const FrustumPlane* Frustum_Planes() { return planes; }

void MatrixStack_Reset() {
  MatrixStack_Clear();
  for (FrustumPlane& p : planes) p = kUnbuiltPlane;
}

#include "runtime/Graphics_API/Matrix.h"

#include <cmath>

namespace {

// Sine and cosine in double precision, stored as floats, as every rotation
// builder takes them.
struct SinCos {
  float s;
  float c;
};
SinCos SinCosOf(double radians) { return {float(std::sin(radians)), float(std::cos(radians))}; }

void Normalise(float v[3]) {
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  v[0] /= length;
  v[1] /= length;
  v[2] /= length;
}

void Cross(float out[3], const float a[3], const float b[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

float Dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void Zero(Matrix44& out) {
  for (float& element : out.m) element = 0.0f;
}

}  // namespace

void MatrixIdentity(Matrix44& out) {
  Zero(out);
  out[0] = out[5] = out[10] = out[15] = 1.0f;
}

void Matrix_Multiply(Matrix44& out, const Matrix44& a, const Matrix44& b) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      out[4 * row + column] = a[4 * row + 0] * b[0 + column] + a[4 * row + 1] * b[4 + column] +
                              a[4 * row + 2] * b[8 + column] + a[4 * row + 3] * b[12 + column];
    }
  }
}

bool Matrix_Invert(Matrix44& m) {
  // Cofactors of the 4 x 4 matrix, computed in double so that the divide
  // by the determinant loses little.
  double a[16];
  for (int i = 0; i < 16; ++i) a[i] = m[i];
  double inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];

  const double determinant = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  if (determinant == 0.0) return false;
  const double scale = 1.0 / determinant;
  for (int i = 0; i < 16; ++i) m[i] = float(inv[i] * scale);
  return true;
}

void Matrix_BuildOrtho(Matrix44& out, float width, float height, float zNear, float zFar) {
  if (width == 0.0f || height == 0.0f || zNear == zFar) {
    MatrixIdentity(out);
    return;
  }
  Zero(out);
  out[0] = 2.0f / width;
  out[5] = 2.0f / height;
  out[10] = 1.0f / (zFar - zNear);
  out[14] = zNear / (zNear - zFar);
  out[15] = 1.0f;
}

void Matrix_BuildPerspective(Matrix44& out, float width, float height, float zNear, float zFar) {
  if (width == 0.0f || height == 0.0f || zNear == zFar) {
    MatrixIdentity(out);
    return;
  }
  Zero(out);
  out[0] = 2.0f * zNear / width;
  out[5] = 2.0f * zNear / height;
  out[10] = zFar / (zFar - zNear);
  out[11] = 1.0f;
  out[14] = -zNear * zFar / (zFar - zNear);
}

void Matrix_BuildPerspectiveFov(Matrix44& out, float fovY, float aspect, float zNear, float zFar) {
  if (fovY == 0.0f || aspect == 0.0f || zNear == zFar) {
    MatrixIdentity(out);
    return;
  }
  const float ys = float(1.0 / std::tan(double(fovY) / 2.0));
  Zero(out);
  out[0] = ys / aspect;
  out[5] = ys;
  out[10] = zFar / (zFar - zNear);
  out[11] = 1.0f;
  out[14] = -zNear * zFar / (zFar - zNear);
}

void Matrix_BuildLookAt(Matrix44& out, const float eye[3], const float target[3], const float up[3]) {
  float zAxis[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
  Normalise(zAxis);
  float u[3] = {up[0], up[1], up[2]};
  Normalise(u);
  float xAxis[3];
  Cross(xAxis, u, zAxis);
  Normalise(xAxis);
  float yAxis[3];
  Cross(yAxis, zAxis, xAxis);
  Normalise(yAxis);

  for (int row = 0; row < 3; ++row) {
    out[4 * row + 0] = xAxis[row];
    out[4 * row + 1] = yAxis[row];
    out[4 * row + 2] = zAxis[row];
    out[4 * row + 3] = 0.0f;
  }
  out[12] = -Dot(xAxis, eye);
  out[13] = -Dot(yAxis, eye);
  out[14] = -Dot(zAxis, eye);
  out[15] = 1.0f;
}

void Matrix_BuildRotationX(Matrix44& out, float degrees) {
  const SinCos a = SinCosOf(double(degrees * kDegreesToRadians));
  MatrixIdentity(out);
  out[5] = a.c;
  out[6] = -a.s;
  out[9] = a.s;
  out[10] = a.c;
}

void Matrix_BuildRotationY(Matrix44& out, float degrees) {
  const SinCos a = SinCosOf(double(degrees * kDegreesToRadians));
  MatrixIdentity(out);
  out[0] = a.c;
  out[2] = a.s;
  out[8] = -a.s;
  out[10] = a.c;
}

void Matrix_BuildRotationZ(Matrix44& out, float degrees) {
  const SinCos a = SinCosOf(double(degrees * kDegreesToRadians));
  MatrixIdentity(out);
  out[0] = a.c;
  out[1] = -a.s;
  out[4] = a.s;
  out[5] = a.c;
}

void Matrix_BuildRotationAxis(Matrix44& out, float axis[3], float degrees) {
  Normalise(axis);
  const float x = axis[0], y = axis[1], z = axis[2];
  const SinCos a = SinCosOf(double(degrees * kDegreesToRadians));
  const float c = a.c, s = a.s, t = 1.0f - a.c;
  Zero(out);
  out[0] = t * x * x + c;
  out[1] = t * x * y + s * z;
  out[2] = t * x * z - s * y;
  out[4] = t * x * y - s * z;
  out[5] = t * y * y + c;
  out[6] = t * y * z + s * x;
  out[8] = t * x * z + s * y;
  out[9] = t * y * z - s * x;
  out[10] = t * z * z + c;
  out[15] = 1.0f;
}

void Matrix_BuildTransform(Matrix44& out, float x, float y, float z, float xRot, float yRot, float zRot,
                           float xScale, float yScale, float zScale) {
  const SinCos rx = SinCosOf(xRot), ry = SinCosOf(yRot), rz = SinCosOf(zRot);
  const float sx = rx.s, cx = rx.c, sy = ry.s, cy = ry.c, sz = rz.s, cz = rz.c;
  out[0] = (cz * cy - sz * sx * sy) * xScale;
  out[1] = (sz * cy + cz * sx * sy) * yScale;
  out[2] = -sy * cx * zScale;
  out[3] = 0.0f;
  out[4] = -sz * cx * xScale;
  out[5] = cz * cx * yScale;
  out[6] = sx * zScale;
  out[7] = 0.0f;
  out[8] = (sz * sx * cy + cz * sy) * xScale;
  out[9] = (-cz * sx * cy + sz * sy) * yScale;
  out[10] = cy * cx * zScale;
  out[11] = 0.0f;
  out[12] = x;
  out[13] = y;
  out[14] = z;
  out[15] = 1.0f;
}

void Matrix_TransformPoint(const Matrix44& m, const float in[3], float out[4]) {
  for (int column = 0; column < 4; ++column) {
    out[column] = in[0] * m[column] + in[1] * m[4 + column] + in[2] * m[8 + column] + m[12 + column];
  }
}

int32_t FloatToByte(float f) {
  if (!(f > 0.0f)) return 0;  // also NaN
  if (f > 1.0f) f = 1.0f;
  return int32_t(f * 255.0f);
}

uint32_t Colour_SetAlpha(uint32_t colour, uint32_t alpha) { return (alpha << 24) | (colour & 0xFFFFFFu); }

uint32_t Colour_Mix(uint32_t a, uint32_t b, float t) {
  uint32_t mixed = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double from = double((a >> shift) & 0xFF), to = double((b >> shift) & 0xFF);
    const long channel = std::lround(from * (1.0 - t) + to * t);
    mixed |= (uint32_t(channel) & 0xFFu) << shift;
  }
  return mixed;
}

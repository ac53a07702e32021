// 4 x 4 float matrices of the graphics layer and the small colour helpers
// that the drawing code shares.
//
// Layout and convention, relied on by every transform of the graphics
// layer: 16 floats, row-major (element 4 * row + column); points are row
// vectors multiplied on the left, so the translation of an affine matrix
// sits in elements 12..14 and a x b applies a first, then b. Space is
// left-handed and projections map the visible depth range to 0..1.
#pragma once

#include <cstdint>

struct Matrix44 {
  float m[16];

  float& operator[](int i) { return m[i]; }
  float operator[](int i) const { return m[i]; }
};

// Degrees to radians as the builders do it: pi / 180 as a 32-bit float.
inline constexpr float kDegreesToRadians = 0.017453292f;

void MatrixIdentity(Matrix44& out);
// out = a x b. `out` must be neither input; callers multiply into a
// temporary.
void Matrix_Multiply(Matrix44& out, const Matrix44& a, const Matrix44& b);
// Inverts in place; false (and m untouched) when m is singular.
bool Matrix_Invert(Matrix44& m);

// Projections; each gives the identity for a zero size or near == far.
void Matrix_BuildOrtho(Matrix44& out, float width, float height, float zNear, float zFar);
void Matrix_BuildPerspective(Matrix44& out, float width, float height, float zNear, float zFar);
// fovY in radians.
void Matrix_BuildPerspectiveFov(Matrix44& out, float fovY, float aspect, float zNear, float zFar);

// A view looking from eye towards target (its +z axis). Lengths are not
// checked: a degenerate set-up gives non-finite elements.
void Matrix_BuildLookAt(Matrix44& out, const float eye[3], const float target[3], const float up[3]);

// Rotations by an angle in degrees.
void Matrix_BuildRotationX(Matrix44& out, float degrees);
void Matrix_BuildRotationY(Matrix44& out, float degrees);
void Matrix_BuildRotationZ(Matrix44& out, float degrees);
// About an arbitrary axis, which is normalised in place. Turns the opposite
// way from the single-axis builders: axis x by -a equals RotationX(a).
void Matrix_BuildRotationAxis(Matrix44& out, float axis[3], float degrees);

// The translate-rotate-scale matrix of matrix_build: rotations in radians,
// already negated by the caller; RotationY x RotationX x RotationZ x Scale,
// then the translation row.
void Matrix_BuildTransform(Matrix44& out, float x, float y, float z, float xRot, float yRot, float zRot,
                           float xScale, float yScale, float zScale);

// Transforms the point (x, y, z, 1) by m (row vector on the left) and
// answers x', y', z' and w'.
void Matrix_TransformPoint(const Matrix44& m, const float in[3], float out[4]);

// ---------------------------------------------------------------------------
// Packed colours: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31.

// f clamped to 0..1, times 255, truncated.
int32_t FloatToByte(float f);
// The colour with its alpha byte replaced.
uint32_t Colour_SetAlpha(uint32_t colour, uint32_t alpha);
// Per channel a * (1 - t) + b * t, rounded half away from zero; t is not
// clamped and the alpha byte of the result is 0.
uint32_t Colour_Mix(uint32_t a, uint32_t b, float t);

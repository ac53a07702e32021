// Matrix builders, product, inverse and the colour packing helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/Graphics_API/Matrix.h"

namespace {

void ExpectMatrixNear(const Matrix44& actual, const Matrix44& expected, float tolerance = 1e-5f) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

Matrix44 Identity() {
  Matrix44 m;
  MatrixIdentity(m);
  return m;
}

Matrix44 Scale(float x, float y, float z) {
  Matrix44 m = Identity();
  m[0] = x;
  m[5] = y;
  m[10] = z;
  return m;
}

Matrix44 Product(const Matrix44& a, const Matrix44& b) {
  Matrix44 out;
  Matrix_Multiply(out, a, b);
  return out;
}

void Transform(const Matrix44& m, float x, float y, float z, float out[4]) {
  const float in[3] = {x, y, z};
  Matrix_TransformPoint(m, in, out);
}

TEST(MatrixTest, ProductAppliesLeftOperandFirst) {
  Matrix44 move = Identity();
  move[12] = 10.0f;  // translate x by 10
  const Matrix44 doubleSize = Scale(2.0f, 2.0f, 2.0f);
  float p[4];
  Transform(Product(move, doubleSize), 1.0f, 0.0f, 0.0f, p);  // move, then scale
  EXPECT_FLOAT_EQ(p[0], 22.0f);
  Transform(Product(doubleSize, move), 1.0f, 0.0f, 0.0f, p);  // scale, then move
  EXPECT_FLOAT_EQ(p[0], 12.0f);
  EXPECT_FLOAT_EQ(p[3], 1.0f);
}

TEST(MatrixTest, DegenerateProjectionsGiveIdentity) {
  Matrix44 m;
  Matrix_BuildOrtho(m, 640.0f, 480.0f, 5.0f, 5.0f);
  ExpectMatrixNear(m, Identity(), 0.0f);
  Matrix_BuildOrtho(m, 0.0f, 480.0f, 1.0f, 5.0f);
  ExpectMatrixNear(m, Identity(), 0.0f);
  Matrix_BuildPerspective(m, 0.0f, 480.0f, 1.0f, 100.0f);
  ExpectMatrixNear(m, Identity(), 0.0f);
  Matrix_BuildPerspectiveFov(m, 1.0f, 0.0f, 1.0f, 100.0f);
  ExpectMatrixNear(m, Identity(), 0.0f);
  Matrix_BuildPerspectiveFov(m, 0.0f, 1.5f, 1.0f, 100.0f);
  ExpectMatrixNear(m, Identity(), 0.0f);
}

TEST(MatrixTest, ProjectionsMapNearToZeroAndFarToOne) {
  struct Case {
    const char* name;
    void (*build)(Matrix44&);
  };
  const Case cases[] = {
      {"ortho", [](Matrix44& m) { Matrix_BuildOrtho(m, 640.0f, -480.0f, 1.0f, 100.0f); }},
      {"perspective", [](Matrix44& m) { Matrix_BuildPerspective(m, 640.0f, 480.0f, 1.0f, 100.0f); }},
      {"fov", [](Matrix44& m) { Matrix_BuildPerspectiveFov(m, 1.0f, 4.0f / 3.0f, 1.0f, 100.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Matrix44 m;
    c.build(m);
    float p[4];
    Transform(m, 0.0f, 0.0f, 1.0f, p);
    EXPECT_NEAR(p[2] / p[3], 0.0f, 1e-6f);
    Transform(m, 0.0f, 0.0f, 100.0f, p);
    EXPECT_NEAR(p[2] / p[3], 1.0f, 1e-6f);
  }
  Matrix44 fov;
  Matrix_BuildPerspectiveFov(fov, 1.0f, 1.0f, 1.0f, 100.0f);
  EXPECT_EQ(fov[11], 1.0f);
  EXPECT_EQ(fov[15], 0.0f);
  // A negative ortho height mirrors y.
  Matrix44 ortho;
  Matrix_BuildOrtho(ortho, 640.0f, -480.0f, 1.0f, 100.0f);
  float p[4];
  Transform(ortho, 320.0f, 240.0f, 1.0f, p);
  EXPECT_FLOAT_EQ(p[0], 1.0f);
  EXPECT_FLOAT_EQ(p[1], -1.0f);
}

TEST(MatrixTest, SingleAxisRotationsAndAxisRotationAgree) {
  Matrix44 m;
  Matrix_BuildRotationX(m, 90.0f);
  float p[4];
  Transform(m, 0.0f, 1.0f, 0.0f, p);
  EXPECT_NEAR(p[0], 0.0f, 1e-6f);
  EXPECT_NEAR(p[1], 0.0f, 1e-6f);
  EXPECT_NEAR(p[2], -1.0f, 1e-6f);
  EXPECT_NEAR(p[3], 1.0f, 1e-6f);

  struct Case {
    void (*single)(Matrix44&, float);
    float axis[3];
  };
  const Case cases[] = {
      {Matrix_BuildRotationX, {2.0f, 0.0f, 0.0f}},
      {Matrix_BuildRotationY, {0.0f, 3.0f, 0.0f}},
      {Matrix_BuildRotationZ, {0.0f, 0.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    for (float degrees : {-90.0f, 30.0f, 200.0f}) {
      Matrix44 single, about;
      c.single(single, degrees);
      float axis[3] = {c.axis[0], c.axis[1], c.axis[2]};
      Matrix_BuildRotationAxis(about, axis, -degrees);
      ExpectMatrixNear(about, single);
      EXPECT_NEAR(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2], 1.0f, 1e-6f);  // normalised in place
    }
  }
}

TEST(MatrixTest, TransformIsRotateYXZThenScaleThenMove) {
  const float ax = 25.0f, ay = -40.0f, az = 70.0f;
  Matrix44 built;
  Matrix_BuildTransform(built, 5.0f, 6.0f, 7.0f, -ax * kDegreesToRadians, -ay * kDegreesToRadians,
                        -az * kDegreesToRadians, 2.0f, 3.0f, 4.0f);
  Matrix44 rx, ry, rz;
  Matrix_BuildRotationX(rx, ax);
  Matrix_BuildRotationY(ry, ay);
  Matrix_BuildRotationZ(rz, az);
  Matrix44 expected = Product(Product(Product(ry, rx), rz), Scale(2.0f, 3.0f, 4.0f));
  expected[12] = 5.0f;
  expected[13] = 6.0f;
  expected[14] = 7.0f;
  ExpectMatrixNear(built, expected);

  // Scale applies along world axes after the rotation: (1, 0, 0) turned by
  // 90 degrees about z ends on world y and is not stretched by x scale 2.
  Matrix_BuildTransform(built, 0, 0, 0, 0, 0, -90.0f * kDegreesToRadians, 2.0f, 1.0f, 1.0f);
  float p[4];
  Transform(built, 1.0f, 0.0f, 0.0f, p);
  EXPECT_NEAR(p[0], 0.0f, 1e-6f);
  EXPECT_NEAR(std::fabs(p[1]), 1.0f, 1e-6f);
  Transform(built, 0.0f, 1.0f, 0.0f, p);
  EXPECT_NEAR(std::fabs(p[0]), 2.0f, 1e-6f);
}

TEST(MatrixTest, LookAtPutsTargetOnPositiveZ) {
  const float eye[3] = {10.0f, 20.0f, -30.0f};
  const float target[3] = {10.0f, 20.0f, 70.0f};
  const float up[3] = {0.0f, 1.0f, 0.0f};
  Matrix44 view;
  Matrix_BuildLookAt(view, eye, target, up);
  float p[4];
  Transform(view, target[0], target[1], target[2], p);
  EXPECT_NEAR(p[0], 0.0f, 1e-5f);
  EXPECT_NEAR(p[1], 0.0f, 1e-5f);
  EXPECT_NEAR(p[2], 100.0f, 1e-4f);
  Transform(view, 10.0f, 25.0f, -30.0f, p);  // above the eye stays above
  EXPECT_NEAR(p[1], 5.0f, 1e-5f);
  Transform(view, 11.0f, 20.0f, -30.0f, p);  // left-handed: +x stays +x looking down +z
  EXPECT_NEAR(p[0], 1.0f, 1e-5f);
}

TEST(MatrixTest, InvertRoundTripsAndRefusesSingular) {
  Matrix44 m;
  Matrix_BuildTransform(m, 5.0f, -6.0f, 7.0f, 0.3f, -0.2f, 1.1f, 2.0f, 3.0f, 0.5f);
  Matrix44 inverse = m;
  ASSERT_TRUE(Matrix_Invert(inverse));
  ExpectMatrixNear(Product(m, inverse), Identity());

  Matrix44 singular = m;
  for (int column = 0; column < 4; ++column) singular[4 + column] = 0.0f;  // zero row
  const Matrix44 before = singular;
  EXPECT_FALSE(Matrix_Invert(singular));
  ExpectMatrixNear(singular, before, 0.0f);
}

TEST(MatrixTest, ColourHelpers) {
  struct ByteCase {
    float f;
    int32_t byte;
  };
  for (const ByteCase& c : {ByteCase{1.5f, 255}, {-0.2f, 0}, {0.5f, 127}, {1.0f, 255}, {0.0f, 0}, {NAN, 0}}) {
    EXPECT_EQ(FloatToByte(c.f), c.byte) << c.f;
  }
  EXPECT_EQ(Colour_SetAlpha(0xAA112233u, 0x80), 0x80112233u);
  EXPECT_EQ(Colour_Mix(0x000000u, 0x0000C8u, 0.25f), 50u);
  EXPECT_EQ(Colour_Mix(0xFF000000u | 0x0A0A0Au, 0xFF000000u | 0x0B0B0Bu, 0.5f), 0x0B0B0Bu);  // halves up, alpha 0
  EXPECT_EQ(Colour_Mix(0x204060u, 0x000000u, 0.0f), 0x204060u);
}

}  // namespace

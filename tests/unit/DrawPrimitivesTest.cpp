// The draw state and the primitives: vertices each one hands the batch, the
// pixels they cover, and the user primitive.
#include "runtime/Graphics/DrawPrimitives.h"

#include <gtest/gtest.h>

#include "runtime/Function/Function_Graphics.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/RuntimeDeviceSupport.h"

namespace {

TEST(DrawState, AlphaPrecisionAndColour) {
  ResetDrawState();
  struct {
    float alpha;
    uint32_t byte;
  } alphas[] = {{1.5f, 255}, {-1.0f, 0}, {0.5f, 127}};
  for (const auto& a : alphas) {
    SetDrawAlpha(a.alpha);
    EXPECT_EQ(GetDrawColour() >> 24, a.byte) << a.alpha;
  }
  struct {
    int32_t asked, kept;
  } precisions[] = {{30, 28}, {3, 4}, {100, 64}, {24, 24}};
  for (const auto& p : precisions) {
    SetCirclePrecision(p.asked);
    EXPECT_EQ(GetCirclePrecision(), p.kept) << p.asked;
  }
  SetDrawAlpha(0.5f);
  SetDrawColour(0x0000FF);
  EnsureGraphicsBuiltinsRegistered();
  EXPECT_EQ(CallBuiltin("draw_get_colour", {}).Real(), 255.0);
  EXPECT_NEAR(CallBuiltin("draw_get_alpha", {}).Real(), 127.0 / 255.0, 1e-6);
  ResetDrawState();
}

TEST(DrawState, QuadColoursCarryCornerIdsWhenAsked) {
  ResetDrawState();
  const uint32_t* plain = PrepareQuadColours(0xFFFFFF, 1.0f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(plain[i], 0xFFFFFFFFu);
  SetCornerIdEnabled(true);
  const uint32_t* marked = PrepareQuadColours(0x123456, 0.5f);
  EXPECT_EQ(marked[0], 0x7F123456u & ~0x00010001u) << "top left: both marks clear";
  EXPECT_EQ(marked[3], 0x7F123456u | 0x00010001u) << "bottom left: both set";
  EXPECT_EQ(marked[1] & 0x00010001u, 0x1u);
  EXPECT_EQ(marked[2] & 0x00010001u, 0x10000u);
  const uint32_t* white = PrepareQuadColours(0xFFFFFF, 0.5f);
  EXPECT_EQ(white[0], 0x7FFEFFFEu);
  ResetDrawState();
}

class PrimitiveDeviceTest : public RuntimeDeviceTest {
 protected:
  // Vertices and kind of the one primitive `draw` hands the batch.
  template <typename Draw>
  std::pair<int32_t, int32_t> Reserved(Draw draw) {
    Batch_Flush();
    draw();
    const std::pair<int32_t, int32_t> reserved{Batch_PendingVertexCount(), Batch_PendingKind()};
    Batch_Flush();
    return reserved;
  }
  uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[size_t(y) * kSize + x]; }
};

TEST_F(PrimitiveDeviceTest, VertexCountsPerPrimitive) {
  using R = std::pair<int32_t, int32_t>;
  EXPECT_EQ(Reserved([] { DrawCircle(32, 32, 10, false); }), R(72, ePrim_TriangleList));
  EXPECT_EQ(Reserved([] { DrawCircle(32, 32, 10, true); }), R(25, ePrim_LineStrip));
  EXPECT_EQ(Reserved([] { DrawRoundRect(2, 2, 40, 30, 10, 10, false); }), R(30, ePrim_TriangleFan));
  EXPECT_EQ(Reserved([] { DrawRectangleColour(10, 10, 20, 20, 1, 2, 3, 4, false); }), R(5, ePrim_TriangleFan));
  EXPECT_EQ(Reserved([] { DrawLineWidth(0, 0, 0, 0, 4); }), R(0, -1)) << "zero length draws nothing";
  EXPECT_EQ(Reserved([] { DrawTriangle(0, 0, 5, 0, 0, 5, true); }), R(4, ePrim_LineStrip));
  SetCirclePrecision(8);
  EXPECT_EQ(Reserved([] { DrawEllipse(0, 0, 20, 10, false); }), R(24, ePrim_TriangleList));
}

TEST_F(PrimitiveDeviceTest, RectanglesCoverTheirLastPixel) {
  SetDrawColour(0xFFFFFF);
  DrawRectangle(10, 10, 20, 20, false);
  DrawRectangleColour(40, 40, 50, 50, 0xFF, 0xFF, 0xFF, 0xFF, false);
  const std::vector<uint32_t> pixels = ReadTarget();
  EXPECT_EQ(At(pixels, 10, 10), 0xFFFFFFFFu);
  EXPECT_EQ(At(pixels, 20, 20), 0xFFFFFFFFu);
  EXPECT_EQ(At(pixels, 21, 21), 0xFF000000u);
  EXPECT_EQ(At(pixels, 9, 10), 0xFF000000u);
  EXPECT_EQ(At(pixels, 50, 50), 0xFF0000FFu);
  EXPECT_EQ(At(pixels, 51, 51), 0xFF000000u);
}

TEST_F(PrimitiveDeviceTest, PointsAndLinesLightTheirPixels) {
  SetDrawColour(0xFFFFFF);
  DrawPoint(5, 5);
  DrawPointColour(7, 3, 0x0000FF);
  DrawLine(10, 30, 20, 30);
  DrawRectangle(40, 10, 50, 20, true);
  const std::vector<uint32_t> pixels = ReadTarget();
  EXPECT_EQ(At(pixels, 5, 5), 0xFFFFFFFFu);
  EXPECT_EQ(At(pixels, 6, 6), 0xFF000000u);
  EXPECT_EQ(At(pixels, 7, 3), 0xFF0000FFu);
  EXPECT_EQ(At(pixels, 15, 30), 0xFFFFFFFFu);
  EXPECT_EQ(At(pixels, 15, 31), 0xFF000000u);
  // An outline covers the border pixels of the filled rectangle of the same corners.
  for (const auto& [x, y] : {std::pair{40, 10}, {50, 10}, {50, 20}, {40, 20}, {45, 10}, {40, 15}})
    EXPECT_EQ(At(pixels, x, y), 0xFFFFFFFFu) << x << "," << y;
  EXPECT_EQ(At(pixels, 51, 21), 0xFF000000u);
  EXPECT_EQ(At(pixels, 45, 15), 0xFF000000u);
}

TEST_F(PrimitiveDeviceTest, UserPrimitivePassesWholeAndPartialPrimitives) {
  using R = std::pair<int32_t, int32_t>;
  const auto build = [](int32_t kind, int32_t count) {
    return [kind, count] {
      Primitive_Begin(kind, -1);
      for (int32_t i = 0; i < count; ++i) Primitive_AddVertex(float(i % 7) * 5, float(i % 5) * 7);
      Primitive_End();
    };
  };
  EXPECT_EQ(Reserved(build(ePrim_TriangleList, 5)), R(5, ePrim_TriangleList)) << "leftovers go along";
  EXPECT_EQ(Reserved(build(ePrim_TriangleList, 2)), R(0, -1));
  EXPECT_EQ(Reserved(build(ePrim_TriangleFan, 3)), R(3, ePrim_TriangleFan));
  EXPECT_EQ(Reserved(build(ePrim_PointList, 1200)), R(kPrimitiveMaxVertices, ePrim_PointList));
  EXPECT_EQ(Reserved(build(9, 6)), R(0, -1)) << "an unknown kind draws nothing";
}

TEST_F(PrimitiveDeviceTest, UserPrimitiveRefusesUnissuedTextures) {
  ScriptErrorCapture errors;
  EXPECT_FALSE(Primitive_Begin(ePrim_TriangleList, 17));
  EXPECT_TRUE(errors.Raised());
  errors.Clear();
  EXPECT_FALSE(Primitive_Begin(ePrim_TriangleList, 0x7FFF1234));
  EXPECT_TRUE(errors.Raised()) << "an address no entry was issued at is never read";
  errors.Clear();
  const int32_t page = MakePage(2, 2, std::vector<uint32_t>(4, 0xFF00FF00u));
  EXPECT_TRUE(Primitive_Begin(ePrim_TriangleList, page));
  EXPECT_FALSE(errors.Raised());
}

TEST_F(PrimitiveDeviceTest, TexturedUserPrimitiveSamplesItsPage) {
  const int32_t page = MakePage(2, 2, std::vector<uint32_t>(4, 0xFF00FF00u));
  Primitive_Begin(ePrim_TriangleStrip, page);
  Primitive_AddVertexTextureColour(0, 0, 0, 0, 0xFFFFFF, 1);
  Primitive_AddVertexTextureColour(64, 0, 1, 0, 0xFFFFFF, 1);
  Primitive_AddVertexTextureColour(0, 64, 0, 1, 0xFFFFFF, 1);
  Primitive_AddVertexTextureColour(64, 64, 1, 1, 0xFFFFFF, 1);
  Primitive_End();
  EXPECT_EQ(At(ReadTarget(), 32, 32), 0xFF00FF00u);
}

TEST_F(PrimitiveDeviceTest, HealthbarMergesTowardsTheMaximum) {
  DrawHealthbar(0, 0, 63, 9, 75, 0, 0x0000FF, 0x00FFFF, 0x00FF00, 0, false, false);
  const std::vector<uint32_t> pixels = ReadTarget();
  EXPECT_EQ(At(pixels, 10, 5) & 0xFFFFFFu, 0x00FF80u) << "half way from the middle colour to green";
  EXPECT_EQ(At(pixels, 60, 5), 0xFF000000u) << "the bar ends at three quarters";
}

}  // namespace

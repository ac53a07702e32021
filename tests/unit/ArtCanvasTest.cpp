// The procedural art library under the game's sprites: shape coverage,
// turning direction, blending and the seeded noise that keeps builds
// reproducible.
#include <gtest/gtest.h>

#include <cmath>

#include "gamedata/tool/art/Canvas.h"

namespace {

using art::Canvas;
using art::Point;

uint32_t AlphaAt(const datawriter::ImageDescription& image, int32_t x, int32_t y) {
  return image.pixels[size_t(y) * image.width + x] >> 24;
}

TEST(ArtCanvas, PolygonDistanceIsNegativeInsideAndPositiveOutside) {
  const std::vector<Point> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  struct Case {
    float x, y, distance;
  };
  const Case cases[] = {{5, 5, -5}, {1, 5, -1}, {15, 5, 5}, {5, -3, 3}, {13, 14, 5}, {10, 5, 0}};
  for (const Case& c : cases) EXPECT_NEAR(art::PolygonDistance(square, c.x, c.y), c.distance, 1e-4f) << c.x << "," << c.y;
}

TEST(ArtCanvas, ShapesCoverTheirInsideWithASoftEdgeAndNothingOutside) {
  Canvas canvas(32, 32);
  canvas.FillCircle({16, 16}, 8, art::Solid(art::Hex(0xFF0000)));
  canvas.FillRect(0, 0, 4, 4, art::Solid(art::Hex(0x00FF00)));
  const auto image = canvas.ToImage();
  EXPECT_EQ(AlphaAt(image, 16, 16), 255u);
  EXPECT_EQ(image.pixels[16 * 32 + 16] & 0xFFFFFFu, 0x0000FFu);  // red byte first
  EXPECT_EQ(AlphaAt(image, 2, 2), 255u);
  EXPECT_EQ(AlphaAt(image, 30, 30), 0u);
  EXPECT_EQ(image.pixels[30 * 32 + 30], 0u);  // clear pixels are all zero
  // The rim of the circle is partly covered (pixel centre 7.5 from the
  // circle's centre, half a pixel inside its edge).
  const uint32_t rim = AlphaAt(image, 23, 16);
  EXPECT_GT(rim, 0u);
  EXPECT_LT(rim, 255u);
}

TEST(ArtCanvas, PlaceTurnsCounterClockwiseOnScreenAndSqueezesAcross) {
  // Screen y grows downwards: a quarter turn takes the nose from right to up.
  const std::vector<Point> nose = {{1, 0}, {0, 1}};
  const std::vector<Point> turned = art::Place(nose, {50, 50}, 10, 90);
  EXPECT_NEAR(turned[0].x, 50, 1e-4f);
  EXPECT_NEAR(turned[0].y, 40, 1e-4f);
  const std::vector<Point> squeezed = art::Place(nose, {0, 0}, 10, 0, 0.5f);
  EXPECT_NEAR(squeezed[1].y, 5, 1e-4f);
}

TEST(ArtCanvas, GlowsAddLightThatShowsOnAClearCanvasAndOutlinesGoBehind) {
  Canvas canvas(16, 16);
  canvas.Glow({8, 8}, 6, art::Hex(0x3FD8FF));
  auto image = canvas.ToImage();
  EXPECT_GT(AlphaAt(image, 8, 8), 150u);
  EXPECT_EQ(AlphaAt(image, 0, 0), 0u);

  Canvas shape(16, 16);
  shape.FillRect(6, 6, 4, 4, art::Solid(art::Hex(0xFFFFFF)));
  shape.Outline(art::Hex(0x000000), 1.0f);
  image = shape.ToImage();
  EXPECT_EQ(image.pixels[7 * 16 + 7], 0xFFFFFFFFu);  // inside stays white
  EXPECT_EQ(image.pixels[7 * 16 + 5], 0xFF000000u);  // one pixel out: the line
  EXPECT_EQ(AlphaAt(image, 2, 7), 0u);
}

TEST(ArtCanvas, NoiseAndRandomAreFixedBySeedAndStayInRange) {
  EXPECT_EQ(art::ValueNoise(3.7f, 1.2f, 5), art::ValueNoise(3.7f, 1.2f, 5));
  EXPECT_NE(art::ValueNoise(3.7f, 1.2f, 5), art::ValueNoise(3.7f, 1.2f, 6));
  for (int i = 0; i < 200; ++i) {
    const float n = art::FractalNoise(float(i) * 0.37f, float(i) * 0.11f, 9, 4);
    EXPECT_GE(n, 0.0f);
    EXPECT_LT(n, 1.0f);
  }
  art::Random a(42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Next(), b.Next());
  // Whole-number lattice points give the hashed value itself: the noise is
  // continuous across cells.
  EXPECT_NEAR(art::ValueNoise(2.0f - 1e-4f, 3.0f, 1), art::ValueNoise(2.0f, 3.0f, 1), 1e-2f);
}

}  // namespace

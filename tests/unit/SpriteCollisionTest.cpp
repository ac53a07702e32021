// The per-pixel mask tests of sprites.
#include <gtest/gtest.h>

#include <cstring>

#include <vector>

#include "runtime/Object/Instance.h"
#include "runtime/Sprite/Sprite.h"

namespace {

// A sprite of one w x h frame whose mask is solid exactly where `solid`
// says (rows of characters, '#' solid).
class MaskSprite {
 public:
  explicit MaskSprite(std::vector<const char*> rows, int32_t originX = 0, int32_t originY = 0) {
    const int32_t w = int32_t(std::strlen(rows[0])), h = int32_t(rows.size());
    std::vector<uint32_t> pixels(size_t(w) * h, 0);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (rows[size_t(y)][x] == '#') pixels[size_t(y) * w + x] = 0xFFFFFFFFu;
    SpriteBitmap bitmap{w, h, pixels.data()};
    sprite.precise = true;
    sprite.SetBitmaps(&bitmap, 1);
    sprite.xoffset = originX;
    sprite.yoffset = originY;
  }
  ~MaskSprite() { sprite.Clear(); }
  CSprite sprite;
};

SpritePose Pose(const InstanceBBox& box, float x, float y, float xs = 1, float ys = 1, float angle = 0) {
  return SpritePose{0, &box, x, y, xs, ys, angle};
}

TEST(SpriteMaskTests, PointTestsThePixelCentre) {
  MaskSprite s({"#...", "....", "..##", "..##"});
  ASSERT_TRUE(s.sprite.masks_built);
  const InstanceBBox box{10, 20, 13, 23};
  const SpritePose at = Pose(box, 10, 20);
  EXPECT_TRUE(s.sprite.CollidePoint(at, 10, 20)) << "the position itself is local pixel (0, 0)";
  EXPECT_FALSE(s.sprite.CollidePoint(at, 11, 20));
  EXPECT_TRUE(s.sprite.CollidePoint(at, 13, 23));
  EXPECT_FALSE(s.sprite.CollidePoint(at, 14, 23)) << "outside the frame";
  // Doubled: local pixel (2, 2) now covers room pixels 14 and 15.
  const InstanceBBox big{10, 20, 17, 27};
  EXPECT_TRUE(s.sprite.CollidePoint(Pose(big, 10, 20, 2, 2), 14, 24));
  EXPECT_FALSE(s.sprite.CollidePoint(Pose(big, 10, 20, 2, 2), 12, 24));
  // Turned by 180 degrees about the origin the square lies up and left.
  EXPECT_TRUE(s.sprite.CollidePoint(Pose(box, 10, 20, 1, 1, 180), 7, 17));
}

TEST(SpriteMaskTests, RectangleLineAndEllipse) {
  MaskSprite s({"....", ".#..", "....", "...."});
  const InstanceBBox box{0, 0, 3, 3};
  const SpritePose at = Pose(box, 0, 0);
  EXPECT_TRUE(s.sprite.CollideRectangle(at, {1, 1, 1, 1}));
  EXPECT_FALSE(s.sprite.CollideRectangle(at, {2, 0, 9, 9}));
  // A horizontal segment is the same either way round; a steep one walks rows.
  EXPECT_TRUE(s.sprite.CollideLine(at, 3, 1, 0, 1));
  EXPECT_TRUE(s.sprite.CollideLine(at, 0, 1, 3, 1));
  EXPECT_FALSE(s.sprite.CollideLine(at, 0, 2, 3, 2));
  EXPECT_TRUE(s.sprite.CollideLine(at, 1, 0, 1, 3));
  EXPECT_TRUE(s.sprite.CollideLine(at, 0, -1, 2, 3)) << "passes (1, 1)";
  EXPECT_TRUE(s.sprite.CollideEllipse(at, {0, 0, 2, 2}));
  EXPECT_FALSE(s.sprite.CollideEllipse(at, {2, 2, 3, 3}));
  // An ellipse one pixel wide has no x radius; its centre column still counts.
  EXPECT_TRUE(s.sprite.CollideEllipse(at, {1, 0, 1, 2}));
}

TEST(SpriteMaskTests, UnscaledRectangleTruncatesTowardZero) {
  MaskSprite s({"#..."});
  // With the position at x = 10.8 the pixel centre is 10.3: room pixel 10 is
  // local -0.3, which truncates to column 0.
  const InstanceBBox box{10, 0, 13, 0};
  EXPECT_TRUE(s.sprite.CollideRectangle(Pose(box, 10.8f, 0), {10, 0, 10, 0}));
}

TEST(SpriteMaskTests, NoFramesNeverCollideAndNoMasksAlwaysDo) {
  CSprite empty;
  const InstanceBBox box{0, 0, 3, 3};
  EXPECT_FALSE(empty.CollidePoint(Pose(box, 0, 0), 1, 1));
  CSprite unmasked;
  unmasked.number = 1;
  unmasked.width = unmasked.height = 4;
  EXPECT_TRUE(unmasked.CollidePoint(Pose(box, 0, 0), 3, 3)) << "the box test the caller made stands";
  EXPECT_TRUE(unmasked.CollideRectangle(Pose(box, 0, 0), {0, 0, 1, 1}));
}

TEST(SpriteMaskTests, SpriteAgainstSprite) {
  MaskSprite a({"##..", "##..", "....", "...."});
  MaskSprite b({"....", "....", "..##", "..##"});
  const InstanceBBox boxA{0, 0, 3, 3}, boxB{0, 0, 3, 3};
  EXPECT_FALSE(a.sprite.CollideSprite(Pose(boxA, 0, 0), &b.sprite, Pose(boxB, 0, 0)));
  const InstanceBBox shifted{-2, -2, 1, 1};
  EXPECT_TRUE(a.sprite.CollideSprite(Pose(boxA, 0, 0), &b.sprite, Pose(shifted, -2, -2)));
  // Scaled by 2 the solid corner of A reaches (3, 3), where B sits.
  const InstanceBBox boxA2{0, 0, 7, 7};
  EXPECT_TRUE(a.sprite.CollideSprite(Pose(boxA2, 0, 0, 2, 2), &b.sprite, Pose(boxB, 0, 0)));
  EXPECT_FALSE(a.sprite.CollideSprite(Pose(boxA2, 0, 0, 0, 2), &b.sprite, Pose(boxB, 0, 0))) << "a zero scale";
  EXPECT_FALSE(a.sprite.CollideSprite(Pose(boxA, 0, 0), nullptr, Pose(boxB, 0, 0)));
  // A sprite without masks counts every pixel of its frame as solid.
  CSprite solid;
  solid.number = 1;
  solid.width = solid.height = 4;
  EXPECT_TRUE(solid.CollideSprite(Pose(boxB, 0, 0), &b.sprite, Pose(boxB, 0, 0)));
}

TEST(SpriteMaskTests, OneMaskServesEveryFrameWhenNotSeparate) {
  std::vector<uint32_t> first(4, 0xFFFFFFFFu), second(4, 0);
  const SpriteBitmap frames[2] = {{2, 2, first.data()}, {2, 2, second.data()}};
  CSprite s;
  s.SetBitmaps(frames, 2);
  s.SetCollisionMask(false, SPRITE_BBOX_FULL, {}, 0, 0);
  const InstanceBBox box{0, 0, 1, 1};
  SpritePose pose = Pose(box, 0, 0);
  pose.frame = 1;
  EXPECT_TRUE(s.CollidePoint(pose, 1, 1)) << "frame 1 takes the solid pixels of frame 0";
  s.SetCollisionMask(true, SPRITE_BBOX_FULL, {}, 0, 0);
  EXPECT_FALSE(s.CollidePoint(pose, 1, 1));
  s.Clear();
}

}  // namespace

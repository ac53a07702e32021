// The camera set-up for a rectangle and its cache of prepared orthographic
// cameras: hits within the comparison epsilon, misses, the eviction of the
// entry used longest ago, and what the cameras end up showing.
#include "runtime/Graphics/ScreenView.h"

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/Base/ValueCompare.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Graphics_API/VertexBatch.h"

namespace {

struct Rect {
  float x, y, w, h, angle;
};

class ScreenViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CameraCache_Clear();
    Camera_SetRoomSizeForTesting(640, 480);
  }
  void TearDown() override {
    CameraCache_Clear();
    ComparisonEpsilon = DEFAULT_COMPARISON_EPSILON;
    Camera_SetRoomSizeForTesting(0, 0);
    CameraManager_SetActiveCamera(nullptr);
  }
  static void Cache(const Rect& r) {
    Camera camera;
    SetCameraForRect(r.x, r.y, r.w, r.h, r.angle, &camera);
  }
  static bool Cached(const Rect& r) { return FindCachedCamera(r.x, r.y, r.w, r.h, r.angle) != nullptr; }
  static Rect Numbered(int i) { return {float(i * 10), 0.0f, 320.0f, 240.0f, 0.0f}; }
};

TEST_F(ScreenViewTest, FindsACachedCameraOnlyWithinTheComparisonEpsilon) {
  const Rect stored{10.0f, 20.0f, 320.0f, 240.0f, 30.0f};
  struct Case {
    const char* what;
    double epsilon;
    Rect wanted;
    bool hit;
  };
  const Case cases[] = {
      {"the same rectangle", DEFAULT_COMPARISON_EPSILON, stored, true},
      {"x within the epsilon", DEFAULT_COMPARISON_EPSILON, {10.000004f, 20.0f, 320.0f, 240.0f, 30.0f}, true},
      {"x beyond the epsilon", DEFAULT_COMPARISON_EPSILON, {10.001f, 20.0f, 320.0f, 240.0f, 30.0f}, false},
      {"another y", DEFAULT_COMPARISON_EPSILON, {10.0f, 21.0f, 320.0f, 240.0f, 30.0f}, false},
      {"another width", DEFAULT_COMPARISON_EPSILON, {10.0f, 20.0f, 321.0f, 240.0f, 30.0f}, false},
      {"another height", DEFAULT_COMPARISON_EPSILON, {10.0f, 20.0f, 320.0f, 239.0f, 30.0f}, false},
      {"another angle", DEFAULT_COMPARISON_EPSILON, {10.0f, 20.0f, 320.0f, 240.0f, 0.0f}, false},
      {"a wider epsilon set by the game", 0.01, {10.005f, 19.995f, 320.0f, 240.0f, 30.0f}, true},
  };
  Cache(stored);
  for (const Case& c : cases) {
    ComparisonEpsilon = c.epsilon;
    EXPECT_EQ(Cached(c.wanted), c.hit) << c.what;
  }
}

TEST_F(ScreenViewTest, AFullCacheGivesUpTheEntryUsedLongestAgo) {
  for (int i = 0; i < kCameraCacheSize; ++i) {
    Cache(Numbered(i));
    Batch_NewFrame();
  }
  ASSERT_TRUE(Cached(Numbered(0))) << "a use renews the first entry's stamp";
  Batch_NewFrame();
  Cache(Numbered(kCameraCacheSize));
  EXPECT_FALSE(Cached(Numbered(1))) << "the oldest stamp is evicted";
  for (int i : {0, 2, kCameraCacheSize - 1, kCameraCacheSize}) EXPECT_TRUE(Cached(Numbered(i))) << i;

  // Entries stamped in the same frame give way in their order.
  CameraCache_Clear();
  for (int i = 0; i <= kCameraCacheSize; ++i) Cache(Numbered(i));
  EXPECT_FALSE(Cached(Numbered(0)));
  EXPECT_TRUE(Cached(Numbered(1)));
  EXPECT_TRUE(Cached(Numbered(kCameraCacheSize)));
}

TEST_F(ScreenViewTest, ACameraTakenFromTheCacheShowsWhatABuiltOneShows) {
  Camera built;
  SetCameraForRect(40.0f, 30.0f, 200.0f, 100.0f, 15.0f, &built);
  Camera reused;
  reused.id = 7;
  SetCameraForRect(0.0f, 0.0f, 64.0f, 64.0f, 0.0f, &reused);
  SetCameraForRect(40.0f, 30.0f, 200.0f, 100.0f, 15.0f, &reused);
  EXPECT_EQ(std::memcmp(reused.view.m, built.view.m, sizeof built.view.m), 0);
  EXPECT_EQ(std::memcmp(reused.projection.m, built.projection.m, sizeof built.projection.m), 0);
  EXPECT_EQ(reused.x, 40.0f);
  EXPECT_EQ(reused.angle, 15.0f);
  EXPECT_EQ(reused.id, 7) << "a copy from the cache keeps the camera's own id";
  EXPECT_FLOAT_EQ(GraphicsFrontEnd.view[0], 40.0f);
  EXPECT_FLOAT_EQ(GraphicsFrontEnd.view[2], 200.0f);

  SetScreenCameraForRect(0.0f, 0.0f, 128.0f, 96.0f, 0.0f);
  EXPECT_EQ(CameraManager_GetActive(), ScreenCamera());
  EXPECT_EQ(ScreenCamera()->width, 128.0f);
}

TEST_F(ScreenViewTest, APerspectiveCameraShowsTheRectangleAndIsNotCached) {
  Camera camera;
  Matrix44 perspective;
  Matrix_BuildPerspective(perspective, 1.0f, -1.0f, 1.0f, 32000.0f);
  Camera_SetProjMat(&camera, perspective);
  ASSERT_FALSE(Camera_IsOrthographic(&camera));
  SetCameraForRect(16.0f, 8.0f, 100.0f, 50.0f, 0.0f, &camera);
  EXPECT_FALSE(Camera_IsOrthographic(&camera));
  EXPECT_FALSE(Cached({16.0f, 8.0f, 100.0f, 50.0f, 0.0f}));
  const float expected[5] = {16.0f, 8.0f, 100.0f, 50.0f, 0.0f};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(GraphicsFrontEnd.view[i], expected[i]) << i;
}

}  // namespace

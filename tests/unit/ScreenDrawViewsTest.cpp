// The screen drawing through cameras: each visible view of the room into
// its port, and the views' cameras following their targets.
#include <gtest/gtest.h>

#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/FrameLoopSeam.h"
#include "tests/unit/RuntimeDeviceSupport.h"
#include "tests/unit/SpriteTestSupport.h"

namespace {

class ScreenDrawTest : public RuntimeDeviceTest {
 protected:
  void SetUp() override {
    RuntimeDeviceTest::SetUp();
    if (IsSkipped()) return;
    NewDataFormat = true;
    datawriter::SpriteDescription dot;
    dot.name = "spr_dot";
    dot.frames = {FilledImage(4, 4, 0xFF0000FFu, 0, 0, 3, 3)};
    LoadWrittenSprites(image_, {dot});
    auto* object = new CGameObject(0);
    object->SetName("obj_dot");
    object->spriteIndex = 0;
    object->flags = OBJECT_VISIBLE;
    SetObject(object);
    room_.width = 200;
    room_.height = 100;
    room_.backgroundColour = 0x000000;
    SetCurrentRoom(&room_);
  }
  void TearDown() override {
    if (!IsSkipped()) {
      while (room_.activeInstances.first != nullptr)
        DestroyInstance(room_.activeInstances.first, &room_.activeInstances);
      DestroyAllInstances();
      SetCurrentRoom(nullptr);
      Object_Init();
      Sprite_ClearAll();
      TexturePage_ForgetChunks();
    }
    CameraManager_FreeAll();
    NewDataFormat = false;
    RuntimeDeviceTest::TearDown();
  }
  Camera* ViewOf(int32_t view, float x, float y, int32_t portX) {
    Camera* camera = CameraManager_NewCamera();
    camera->x = x, camera->y = y, camera->width = 32, camera->height = 64;
    Camera_RebuildDefault(camera);
    RoomView& v = room_.views[view];
    v.visible = true;
    v.xport = portX, v.yport = 0, v.wport = 32, v.hport = 64;
    v.camera = camera->id;
    return camera;
  }
  uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[size_t(y) * kSize + x]; }

  std::vector<uint8_t> image_;
  CRoom room_;
};

TEST_F(ScreenDrawTest, TwoViewsDrawTheRoomThroughTheirCameras) {
  room_.CreateInstance(40, 40, 0);
  room_.CreateInstance(150, 60, 0);
  room_.viewsEnabled = true;
  ViewOf(0, 30, 30, 0);
  ViewOf(1, 130, 30, 32);
  CameraManager_SetViewCameras();
  DrawScreen();
  const std::vector<uint32_t> pixels = ReadTarget();
  EXPECT_EQ(At(pixels, 10, 10), 0xFF0000FFu) << "(40, 40) seen from (30, 30)";
  EXPECT_EQ(At(pixels, 13, 13), 0xFF0000FFu);
  EXPECT_EQ(At(pixels, 14, 14), 0xFF000000u);
  EXPECT_EQ(At(pixels, 32 + 20, 30), 0xFF0000FFu) << "(150, 60) seen from (130, 30) in the right port";
  EXPECT_EQ(At(pixels, 32 + 10, 10), 0xFF000000u) << "each port shows only its own camera's view";
  EXPECT_EQ(CameraManager_GetActive(), nullptr) << "no camera stays active after drawing";
}

TEST_F(ScreenDrawTest, ViewCamerasFollowTheirTargetsInTheStep) {
  CInstance* ship = room_.CreateInstance(100, 50, 0);
  room_.viewsEnabled = true;
  Camera* camera = ViewOf(0, 0, 0, 0);
  camera->borderX = camera->borderY = 8;
  camera->speedX = camera->speedY = -1;
  camera->target = ship->id;
  CameraManager_SetViewCameras();
  Views_FollowTargets(&room_);
  EXPECT_FLOAT_EQ(camera->x, 100 + 8 - 32) << "moved so that the instance is the border inside the right edge";
  EXPECT_FLOAT_EQ(camera->y, 0);
}

}  // namespace

// Cameras, the camera manager and the camera and view built-ins.
#include "runtime/Graphics_API/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/Function/Function_Graphics.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Object/Instance.h"
#include "tests/unit/BuiltinTestSupport.h"

namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CameraManager_FreeAll();
    Camera_SetRoomSizeForTesting(640, 480);
    EnsureBuiltinsRegistered();
    int index;
    if (!FindFunctionIndex("camera_create", &index)) RegisterCameraFunctions();
  }
  void TearDown() override {
    CameraManager_FreeAll();
    Camera_SetRoomSizeForTesting(0, 0);
    DefaultCameraId = -1;
  }
  static const float* ViewRect() { return GraphicsFrontEnd.view; }
  static double Real(const char* name, std::initializer_list<Arg> args) { return CallBuiltin(name, args).Real(); }
};

TEST_F(CameraTest, NewCameraIsIdentityAndNotDirtyUntilMoved) {
  Camera* c = CameraManager_NewCamera();
  EXPECT_EQ(c->projection[0], 1.0f);
  EXPECT_EQ(c->view[15], 1.0f);
  EXPECT_EQ(c->viewProjection[0], 0.0f) << "zero until a matrix is set";
  EXPECT_FALSE(Camera_IsDirty(c));
  EXPECT_TRUE(Camera_Is2D(c));
  // A zero size builds the identity projection (the builders refuse it).
  c->x = 10, c->y = 20;
  c->dirty = 1;
  Camera_Apply(c);
  EXPECT_FALSE(Camera_IsDirty(c));
  const float expected[5] = {9, 19, 2, 2, 0};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(ViewRect()[i], expected[i]) << i;
}

TEST_F(CameraTest, AppliedRectangleAndProjectionSign) {
  Camera* c = CameraManager_NewCamera();
  c->width = 640, c->height = 360;
  Camera_RebuildDefault(c);
  Camera_Apply(c);
  const float expected[5] = {0, 0, 640, 360, 0};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(ViewRect()[i], expected[i], 1e-3) << i;
  const Matrix44 gpu = Camera_GetGpuProjection(c);
  EXPECT_FLOAT_EQ(gpu[5], -2.0f / 360.0f) << "y grows downwards on screen";
  EXPECT_FLOAT_EQ(c->projection[5], 2.0f / 360.0f);
  EXPECT_TRUE(Camera_Is2D(c));
}

TEST_F(CameraTest, AppliedAngleRunsTheOtherWay) {
  struct Case {
    float angle, applied;
  } cases[] = {{0, 0}, {90, 270}, {10, 350}, {-90, 90}, {270, 90}, {180, 180}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.angle);
    Camera* c = CameraManager_NewCamera();
    c->x = 100, c->y = 50, c->width = 320, c->height = 240, c->angle = k.angle;
    Camera_RebuildDefault(c);
    Camera_Apply(c);
    EXPECT_NEAR(std::fmod(ViewRect()[4] + 360.0f, 360.0f), std::fmod(k.applied, 360.0f), 1e-2);
    EXPECT_NEAR(ViewRect()[0], 100.0f, 1e-2) << "the rectangle does not turn with the angle";
    EXPECT_NEAR(ViewRect()[2], 320.0f, 1e-2);
    EXPECT_TRUE(Camera_Is2D(c)) << "a turn about z keeps a camera 2D";
  }
}

TEST_F(CameraTest, FollowingKeepsTheBorderWithinTheSpeedAndTheRoom) {
  CInstance target(110.0f, 240.0f, 100005, -1, false);
  InstanceIdTable_Insert(&target);
  struct Case {
    float speed, width, expectedX;
  } cases[] = {{-1, 200, 78}, {5, 200, 95}, {-1, 1000, -360}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.speed);
    Camera* c = CameraManager_NewCamera();
    c->x = 100, c->y = 200, c->width = k.width, c->height = 100;
    c->borderX = c->borderY = 32;
    c->speedX = c->speedY = k.speed;
    c->target = 100005;
    Camera_Update(c);
    EXPECT_FLOAT_EQ(c->x, k.expectedX);
    EXPECT_FALSE(Camera_IsDirty(c));
  }
  InstanceIdTable_Remove(100005);
}

TEST_F(CameraTest, SlotsAreReusedAndRemovalForgetsTheCamera) {
  for (int i = 0; i < 6; ++i) CameraManager_NewCamera();
  CameraManager_Remove(5);
  CameraManager_Remove(2);
  EXPECT_EQ(CameraManager_NewCamera()->id, 2);
  EXPECT_EQ(CameraManager_NewCamera()->id, 5);
  CameraManager_SetActive(3);
  ASSERT_NE(CameraManager_GetActive(), nullptr);
  EXPECT_EQ(Real("camera_get_active", {}), 3);
  CallBuiltin("camera_destroy", {3});
  EXPECT_EQ(CameraManager_GetActive(), nullptr);
  EXPECT_EQ(Real("camera_get_active", {}), -1);
  EXPECT_EQ(CameraManager_Find(3), nullptr);
}

TEST_F(CameraTest, CreateViewDefaultsAndMatrices) {
  const int id = int(Real("camera_create_view", {0, 0, 320, 240}));
  ASSERT_GE(id, 0);
  EXPECT_EQ(Real("camera_get_view_speed_x", {id}), -1);
  EXPECT_EQ(Real("camera_get_view_border_y", {id}), 0);
  EXPECT_EQ(Real("camera_get_view_target", {id}), -1);
  const Camera* c = CameraManager_Find(id);
  EXPECT_FLOAT_EQ(c->inverseView[12], 160.0f) << "looks at the centre";
  EXPECT_FLOAT_EQ(c->inverseView[13], 120.0f);

  const int wide = int(Real("camera_create_view", {0, 0, 640, 480}));
  CallResult proj = CallBuiltin("camera_get_proj_mat", {wide});
  ASSERT_EQ(proj.Kind(), KIND_ARRAY);
  EXPECT_FLOAT_EQ(float(proj.value().array->rows[0].elements[5].real), -2.0f / 480.0f);
  EXPECT_FLOAT_EQ(float(proj.value().array->rows[0].elements[0].real), 2.0f / 640.0f);

  // A moved camera's view matrix is rebuilt by the getter.
  CallBuiltin("camera_set_view_pos", {id, 100, 0});
  CallResult view = CallBuiltin("camera_get_view_mat", {id});
  const Camera* moved = CameraManager_Find(id);
  EXPECT_FALSE(Camera_IsDirty(moved));
  EXPECT_FLOAT_EQ(moved->inverseView[12], 260.0f);
  EXPECT_FLOAT_EQ(float(view.value().array->rows[0].elements[12].real), moved->view[12]);
}

TEST_F(CameraTest, SettingAMatrixOnADirtyCameraKeepsIt) {
  const int id = int(Real("camera_create_view", {0, 0, 320, 240}));
  CallBuiltin("camera_set_view_size", {id, 100, 100});
  CallResult m = MakeNumberArray({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 5, 6, 7, 1});
  CallBuiltin("camera_set_view_mat", {id, m.value()});
  const Camera* c = CameraManager_Find(id);
  EXPECT_FALSE(Camera_IsDirty(c));
  EXPECT_FLOAT_EQ(c->view[0], 2.0f);
  EXPECT_FLOAT_EQ(c->view[12], 5.0f);
}

TEST_F(CameraTest, MisuseIsReportedAndChangesNothing) {
  ScriptErrorCapture errors;
  EXPECT_EQ(Real("camera_create", {1}), -1);
  EXPECT_NE(std::string(GetLastErrorText()).find("camera_create() - doesn't take any arguments"), std::string::npos);
  const int id = int(Real("camera_create", {}));
  CallResult shortArray = MakeNumberArray({1, 2, 3});
  CallBuiltin("camera_set_view_mat", {id, shortArray.value()});
  EXPECT_EQ(errors.Message(), "camera_set_view_mat() - must be 16 entries in array");
  errors.Clear();
  CallBuiltin("camera_set_proj_mat", {id, 5});
  EXPECT_EQ(errors.Message(), "camera_set_proj_mat() - array invalid (has it been created properly?)");
  DefaultCameraId = id;
  CallBuiltin("camera_set_default", {999});
  EXPECT_EQ(Real("camera_get_default", {}), id) << "an unknown id keeps the old default";
  EXPECT_EQ(Real("camera_get_view_x", {999}), -1);
}

TEST_F(CameraTest, RoomCamerasAreClearedUnlessKept) {
  const int32_t record[14] = {1, 10, 20, 320, 240, 0, 0, 320, 240, 32, 16, 4, -1, 7};
  Camera* definition = CameraManager_CreateFromView(record);
  EXPECT_FLOAT_EQ(definition->borderX, 32.0f);
  EXPECT_FLOAT_EQ(definition->speedX, 4.0f);
  EXPECT_EQ(definition->target, 7);
  CameraManager_MarkRuntimeStart();
  Camera* running = CameraManager_Clone(definition->id);
  Camera* kept = CameraManager_Clone(definition->id);
  kept->keepWithRoom = 1;
  const int32_t runningId = running->id, keptId = kept->id;
  EXPECT_TRUE(running->roomOwned);
  CameraManager_ClearRoomCameras();
  EXPECT_EQ(CameraManager_Find(runningId), nullptr);
  EXPECT_NE(CameraManager_Find(keptId), nullptr);
  EXPECT_NE(CameraManager_Find(definition->id), nullptr) << "definitions stay";
}

}  // namespace

#include "runtime/Buffer/Buffer.h"

namespace {

TEST_F(CameraTest, SavedCamerasComeBackAtTheirIds) {
  for (int i = 0; i < 4; ++i) CameraManager_NewCamera();
  CameraManager_Remove(1);
  Camera* c = CameraManager_Find(2);
  c->x = 12, c->width = 320, c->height = 200, c->angle = 30, c->target = 100007, c->endScript = 5;
  Camera_RebuildDefault(c);
  IBuffer* buffer = NewBuffer(64, eBuffer_Grow, 1);
  CameraManager_Write(buffer);
  const Matrix44 view = c->view;
  CameraManager_FreeAll();
  CameraManager_NewCamera();  // replaced by what the save holds
  buffer->Seek(0, 0);
  CameraManager_Read(buffer);
  EXPECT_EQ(CameraManager_Find(1), nullptr) << "an empty slot stays empty";
  const Camera* back = CameraManager_Find(2);
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ(back->x, 12);
  EXPECT_FLOAT_EQ(back->angle, 30);
  EXPECT_EQ(back->target, 100007);
  EXPECT_EQ(back->endScript, 5);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(back->view[i], view[i]) << i;
  delete buffer;
  // A save that claims a million slots and holds none ends at its data.
  IBuffer* cut = NewBuffer(4, eBuffer_Grow, 1);
  cut->Write(eBuffer_S32, MakeRealValue(1000000));
  cut->Seek(eBuffer_SeekStart, 0);
  CameraManager_Read(cut);
  EXPECT_EQ(CameraManager_Find(2), nullptr);
  delete cut;
}

}  // namespace

#include "runtime/Room/Room.h"
#include "runtime/Variable/BuiltinVariables.h"

namespace {

TEST_F(CameraTest, ViewFunctionsAreTheViewVariables) {
  if (FindBuiltinVariable("view_visible") < 0) InitBuiltinVariables();
  CRoom room;
  SetCurrentRoom(&room);
  room.views[3].visible = true;
  CallBuiltin("view_set_visible", {3, 0.4});
  EXPECT_FALSE(room.views[3].visible) << "up to 0.5 is false";
  CallBuiltin("view_set_camera", {2, 7});
  EXPECT_EQ(room.views[2].camera, 7);
  EXPECT_EQ(Real("view_get_camera", {2}), 7);
  room.views[1].wport = 320;
  EXPECT_EQ(Real("view_get_wport", {1}), 320);
  SetCurrentRoom(nullptr);
}

}  // namespace

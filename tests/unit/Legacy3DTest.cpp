// The legacy 3D layer: the mode switch and drawing depth, the projection
// setters, world transforms and their stack, and the light built-ins with
// the state manager's light store behind them.
#include "runtime/DataStructures/DsGrid.h"
#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Main/FunctionFamilySeam.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/GPUStateLinks.h"
#include "runtime/Graphics_API/StateObjects.h"
#include "runtime/Graphics_API/StateObjectsLinks.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Sprite/Sprite.h"
#include "tests/unit/Graphics3DTestSupport.h"

namespace {

class Legacy3DTest : public Graphics3DTest {};

TEST_F(Legacy3DTest, ModeSwitchTurnsDepthTestAndIsIdleWhenUnchanged) {
  GPUState_SetHidden(true);
  EXPECT_EQ(0u, GPUState_GetRenderState(eRS_ZEnable));
  EXPECT_EQ(1.0, CallBuiltin("d3d_start", {}).Real());
  EXPECT_TRUE(Draw3DMode);
  EXPECT_EQ(1u, GPUState_GetRenderState(eRS_ZEnable));

  // A second start must not flush what waits in the batch.
  DrawRectangle(0, 0, 4, 4, false);
  const int32_t waiting = Batch_PendingVertexCount();
  ASSERT_GT(waiting, 0);
  CallBuiltin("d3d_start", {});
  EXPECT_EQ(waiting, Batch_PendingVertexCount());

  CallBuiltin("d3d_end", {});
  EXPECT_EQ(0u, GPUState_GetRenderState(eRS_ZEnable));
}

TEST_F(Legacy3DTest, DrawingDepthIsClampedIn3DAndZeroOutside) {
  const bool saved = NewDataFormat;
  NewDataFormat = false;
  Draw_SetDepth(20000);
  EXPECT_EQ(0.0f, DrawDepth);
  Set3DMode(true);
  CallBuiltin("d3d_set_depth", {20000});
  EXPECT_EQ(16000.0f, DrawDepth);
  CallBuiltin("d3d_set_depth", {-20000});
  EXPECT_EQ(-16000.0f, DrawDepth);
  Set3DMode(false);
  NewDataFormat = true;  // camera mode keeps a depth without 3D mode
  Draw_SetDepth(-300);
  EXPECT_EQ(-300.0f, DrawDepth);
  NewDataFormat = saved;
  Draw_SetDepth(0);
}

TEST_F(Legacy3DTest, StateSwitchesReachTheGpuState) {
  CallBuiltin("d3d_set_fog", {1, double(0x102030), 10, 50000});
  EXPECT_EQ(1u, GPUState_GetRenderState(eRS_FogEnable));
  EXPECT_EQ(0xFF102030u, GPUState_GetRenderState(eRS_FogColour));
  EXPECT_EQ(10.0f, BitsToFloat(GPUState_GetRenderState(eRS_FogStart)));
  EXPECT_EQ(32767.0f, BitsToFloat(GPUState_GetRenderState(eRS_FogEnd)));  // held, not wrapped
  CallBuiltin("d3d_set_culling", {0.6});
  EXPECT_EQ(2u, GPUState_GetRenderState(eRS_CullMode));
  CallBuiltin("d3d_set_zwriteenable", {0.4});
  EXPECT_EQ(0u, GPUState_GetRenderState(eRS_ZWriteEnable));
}

TEST_F(Legacy3DTest, OrthoProjectionLooksAlongZFromFarBehind) {
  CallBuiltin("d3d_set_projection_ortho", {0, 0, 640, 480, 0});
  Matrix44 projection, view;
  Graphics_GetMatrix(eMatrix_Projection, &projection);
  Graphics_GetMatrix(eMatrix_View, &view);
  EXPECT_FLOAT_EQ(-2.0f / 480.0f, projection[5]);
  EXPECT_FLOAT_EQ(1.0f / (1.0f - 32000.0f), projection[14]);
  // The centre of the area at z = 0 lies 16000 in front of the eye.
  const float centre[3] = {320, 240, 0};
  float out[4];
  Matrix_TransformPoint(view, centre, out);
  EXPECT_NEAR(0.0f, out[0], 1e-3);
  EXPECT_NEAR(0.0f, out[1], 1e-3);
  EXPECT_NEAR(16000.0f, out[2], 1e-2);
  EXPECT_TRUE(GraphicsFrontEnd.projectionOrthographic);
  EXPECT_TRUE(SpriteCullingDisabled);

  CallBuiltin("d3d_set_projection_ext", {0, 0, -10, 0, 0, 0, 0, 1, 0, 60, 1, 2, 500});
  EXPECT_FALSE(GraphicsFrontEnd.projectionOrthographic);
  EXPECT_EQ(2.0f, GraphicsFrontEnd.projectionNear);
  EXPECT_EQ(500.0f, GraphicsFrontEnd.projectionFar);
  EXPECT_FALSE(SpriteCullingDisabled);
}

TEST_F(Legacy3DTest, AddedTransformsApplyAfterTheOnesBefore) {
  auto transformed = [](double x, double y, double z) {
    return Reals(CallBuiltin("d3d_transform_vertex", {x, y, z}));
  };
  EXPECT_EQ((std::vector<double>{1, 2, 3}), transformed(1, 2, 3));
  CallBuiltin("d3d_transform_set_translation", {5, 0, -2});
  EXPECT_EQ((std::vector<double>{6, 2, 1}), transformed(1, 2, 3));

  CallBuiltin("d3d_transform_set_rotation_z", {90});
  CallBuiltin("d3d_transform_add_translation", {10, 0, 0});
  const std::vector<double> p = transformed(1, 0, 0);
  EXPECT_NEAR(10.0, p[0], 1e-5);  // rotated onto the y axis first, then moved along world x
  EXPECT_NEAR(-1.0, p[1], 1e-5);

  // The axis form agrees with the single-axis one.
  CallBuiltin("d3d_transform_set_rotation_x", {30});
  const Matrix44 byX = World();
  CallBuiltin("d3d_transform_set_rotation_axis", {1, 0, 0, 30});
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(byX[i], World()[i], 1e-6) << i;
}

TEST_F(Legacy3DTest, WorldStackHoldsFiftyOneMatricesAndRefusesWhenEmpty) {
  EXPECT_EQ(1.0, CallBuiltin("d3d_transform_stack_empty", {}).Real());
  CallBuiltin("d3d_transform_set_translation", {7, 0, 0});
  EXPECT_EQ(0.0, CallBuiltin("d3d_transform_stack_top", {}).Real());
  EXPECT_EQ(7.0f, World()[12]);
  EXPECT_EQ(0.0, CallBuiltin("d3d_transform_stack_pop", {}).Real());
  EXPECT_EQ(0.0, CallBuiltin("d3d_transform_stack_discard", {}).Real());

  for (int i = 0; i < kWorldStackSize; ++i) {
    CallBuiltin("d3d_transform_set_translation", {double(i), 0, 0});
    ASSERT_EQ(1.0, CallBuiltin("d3d_transform_stack_push", {}).Real()) << i;
  }
  EXPECT_EQ(0.0, CallBuiltin("d3d_transform_stack_push", {}).Real());
  CallBuiltin("d3d_transform_set_identity", {});
  EXPECT_EQ(1.0, CallBuiltin("d3d_transform_stack_top", {}).Real());
  EXPECT_EQ(50.0f, World()[12]);
  EXPECT_EQ(1.0, CallBuiltin("d3d_transform_stack_discard", {}).Real());
  EXPECT_EQ(1.0, CallBuiltin("d3d_transform_stack_pop", {}).Real());
  EXPECT_EQ(49.0f, World()[12]);
  CallBuiltin("d3d_transform_stack_clear", {});
  EXPECT_EQ(1.0, CallBuiltin("d3d_transform_stack_empty", {}).Real());
}

TEST_F(Legacy3DTest, LightsReachTheTableTheStoreAndTheShaderUniforms) {
  const double white = 0xFFFFFF;
  CallBuiltin("draw_light_define_direction", {0, 0, 0, 2, white});
  CallBuiltin("draw_light_enable", {0, 1});
  EXPECT_EQ((std::vector<double>{1, 0, 0, 0, -1, 1, double(0xFFFFFFFFu)}), Reals(CallBuiltin("draw_light_get", {0})));
  StateLinkLight stored;
  StateLink_GetLight(0, &stored);
  EXPECT_TRUE(stored.enabled);
  EXPECT_EQ(0, stored.kind);
  EXPECT_EQ(1.0f, stored.position[2]);  // the store keeps the direction as given

  CallBuiltin("draw_light_define_point", {3, 10, 20, 30, 100, double(0x123456)});
  const std::vector<double> point = Reals(CallBuiltin("draw_light_get", {3}));
  EXPECT_EQ((std::vector<double>{0, 1, 10, 20, 30, 100, double(0xFF123456u)}), point);

  // Disabled lights add no colour to the game shaders' uniforms.
  ShaderLights uniforms;
  Shader_GetLights(&uniforms);
  EXPECT_EQ(1.0f, uniforms.colour[0]);
  EXPECT_EQ(0.0f, uniforms.colour[12]);
  EXPECT_EQ(100.0f, uniforms.posRange[15]);

  EXPECT_EQ(4294967295.0, CallBuiltin("draw_light_get_ambient", {}).Real());
  CallBuiltin("draw_light_define_ambient", {double(0x404040)});
  EXPECT_EQ(double(0x404040), CallBuiltin("draw_light_get_ambient", {}).Real());
  float ambient[4];
  StateLink_GetAmbient(ambient);
  EXPECT_FLOAT_EQ(64.0f / 255.0f, ambient[0]);

  CallBuiltin("draw_set_lighting", {0.6});
  EXPECT_EQ(1.0, CallBuiltin("draw_get_lighting", {}).Real());
  EXPECT_EQ(1u, GPUState_GetRenderState(eRS_Lighting));
}

TEST_F(Legacy3DTest, LightMisuseIsReportedAndChangesNothing) {
  struct Case {
    const char* name;
    std::vector<Arg> args;
    const char* message;
  };
  const Case cases[] = {
      {"draw_light_define_direction", {8, 0, 0, 1, 0}, "Light index out of range - must be between 0 and 7 (inclusive)"},
      {"draw_light_enable", {-1, 1}, "Light index out of range - must be between 0 and 7 (inclusive)"},
      {"draw_light_get", {8}, "draw_light_get() - light index out of range"},
      {"draw_light_get", {}, "draw_light_get() - wrong number of arguments - should take light index"},
  };
  for (const Case& c : cases) {
    errors.Clear();
    CallResult result = CallBuiltinWith(c.name, c.args.data(), c.args.size());
    EXPECT_EQ(c.message, errors.Message()) << c.name;
    EXPECT_EQ(KIND_UNDEFINED, result.Kind()) << c.name;
  }
  StateLinkLight stored;
  StateLink_GetLight(7, &stored);
  EXPECT_FALSE(stored.enabled);
}

}  // namespace

namespace {

TEST(CheckedModeTest, ReleaseModeInstallsTheFastHandlersAndBack) {
  int index = -1;
  if (!FindFunctionIndex("vertex_position", &index)) RegisterVertexFunctions();
  ASSERT_TRUE(FindFunctionIndex("vertex_position", &index));
  auto handler = [index] {
    BuiltinFunctionRecord* record = nullptr;
    BuiltinFunction h = nullptr;
    int argc = 0;
    GetBuiltinFunction(index, &record, &h, &argc);
    return h;
  };
  const BuiltinFunction checked = handler();
  SetCheckedMode(false);
  EXPECT_FALSE(ChecksEnabled);
  EXPECT_NE(checked, handler());
  SetCheckedMode(true);
  EXPECT_TRUE(ChecksEnabled);
  EXPECT_EQ(checked, handler());
}

}  // namespace

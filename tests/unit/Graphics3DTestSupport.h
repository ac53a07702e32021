// A graphics device with every 3D built-in registered (the legacy names
// and the camera-mode names alike, which a game never has together),
// script errors that return, and helpers to read array results.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Function/Function_3D.h"
#include "runtime/Function/Function_Graphics.h"
#include "runtime/Function/Function_Matrix.h"
#include "runtime/Graphics_API/Legacy3D.h"
#include "runtime/Graphics_API/Lights.h"
#include "runtime/Graphics_API/MatrixStack.h"
#include "runtime/Graphics_API/Shader.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/RuntimeDeviceSupport.h"

inline void Register3DBuiltinsOnce() {
  int index = -1;
  if (FindFunctionIndex("d3d_start", &index)) return;
  RegisterLegacy3DFunctions();
  RegisterMatrixFunctions();
  RegisterMatrixStackFunctions();
  RegisterLightFunctions();
}

class Graphics3DTest : public RuntimeDeviceTest {
 protected:
  void SetUp() override {
    Register3DBuiltinsOnce();
    RuntimeDeviceTest::SetUp();
    if (IsSkipped()) return;
    // Untextured 3D vertices sample the white texture, which the frame's
    // present binds in the runtime.
    Texture_BindDefaults();
    Legacy3D_Reset();
    MatrixStack_Reset();
    Light_Reset();
    Matrix44 identity;
    MatrixIdentity(identity);
    Graphics_SetMatrix(eMatrix_World, identity);
    errors.Clear();
  }
  void TearDown() override {
    Set3DMode(false);
    RuntimeDeviceTest::TearDown();
  }

  // Draws from here on into a 64 x 64 surface with its own depth buffer, as
  // the game's 3D rooms draw into the application surface (the back buffer
  // has none).
  void DrawIntoDepthSurface() {
    const bool saved = TexturePage_GetTargetDepth();
    TexturePage_SetTargetDepth(true);
    const int32_t id = Surface_Create(kSize, kSize, -1);
    TexturePage_SetTargetDepth(saved);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(Surface_SetTarget(0, id));
    Graphics_SetViewport(0, 0, kSize, kSize);
  }

  static std::vector<double> Reals(const CallResult& result) {
    std::vector<double> values;
    for (int32_t i = 0; i < ArrayRowLength(result.value(), 0); ++i) {
      values.push_back(result.value().array->rows[0].elements[i].real);
    }
    return values;
  }

  static Matrix44 World() {
    Matrix44 m;
    Graphics_GetMatrix(eMatrix_World, &m);
    return m;
  }

  // A script array of the 16 elements of m.
  static Arg MatrixArg(const Matrix44& m) {
    CallResult result;
    double values[16];
    for (int i = 0; i < 16; ++i) values[i] = m[i];
    AssignRealArray(result.value(), 16, values);
    return Arg(result.value());
  }

  ScriptErrorCapture errors;
};

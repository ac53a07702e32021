// A display of the runtime for drawing tests: the device, a small back
// buffer as the render target with its viewport and scissor, the built-in
// shaders and 2D state without culling or depth test.
#pragma once

#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/StateObjects.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"

// False when this machine offers no OpenGL context (the caller skips).
inline bool OpenTestDisplay(int size) {
  Display_CreateDevice();
  if (GR_D3D_Device == nullptr) return false;
  Display_CreateSwapChain(nullptr, size, size, 0);
  Texture_SetMaxSize(Display.featureLevel);
  Texture_RecreateBackBuffer();
  Batch_CreateBuiltinShaders();
  StateManager_MarkAllDirty();
  RenderTarget_Set(0, Texture_GetBackBuffer());
  D3D11_VIEWPORT all{0, 0, float(size), float(size), 0, 1};
  GR_D3D_Context->RSSetViewports(1, &all);
  // Scissoring is always on; the view set-up gives the rectangle.
  D3D11_RECT scissor{0, 0, size, size};
  GR_D3D_Context->RSSetScissorRects(1, &scissor);
  GPUState_Init();
  GPUState_SetDefaults2D();
  GPUState_SetCulling(false);
  GPUState_SetRenderState(eRS_ZEnable, 0);
  Batch_Flush();
  return true;
}

// Undoes OpenTestDisplay, dropping the shaders a test loaded with it.
inline void CloseTestDisplay() {
  if (GR_D3D_Device == nullptr) return;
  Shader_Set(-1);
  Batch_Flush();
  RenderTarget_Set(0, nullptr);
  Shader_DeleteAll();
  Shader_DeleteAllPrograms();
  Display_Shutdown();
}

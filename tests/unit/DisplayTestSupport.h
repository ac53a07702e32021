// A display of the runtime for drawing tests: the device, a small back
// buffer as the render target with its viewport and scissor, the built-in
// shaders and 2D state without culling or depth test.
#pragma once

#include "bench/BenchDevice.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/StateObjects.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"

// False when this machine offers no OpenGL context (the caller skips).
inline bool OpenTestDisplay(int size) {
  if (!BenchDevice_Open(size, size, /*withWhiteTexture=*/false)) return false;
  BenchDevice_UseClipSpace(size);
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

// The runtime's own graphics device opened off-screen, as the drawing
// benchmarks and the drawing tests need it: a back buffer of a given size as
// the render target, the built-in shaders and the GPU state reset. Needs an
// OpenGL context (SDL_VIDEODRIVER=offscreen); without one the Open calls
// return false and the caller skips.
#pragma once

#include <cstdint>

#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Graphics_API/StateObjects.h"
#include "runtime/Graphics_API/StateObjectsLinks.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Platform/MemoryManager.h"

// The device, a width x height back buffer bound as target 0 and the
// built-in shaders. The white texture stands in for "no texture" when
// drawing; a caller that must sample nothing leaves it out.
inline bool BenchDevice_Open(int32_t width, int32_t height, bool withWhiteTexture = true) {
  StateManager_InstallDisplayHooks();
  Display_CreateDevice();
  if (GR_D3D_Device == nullptr) return false;
  Display_CreateSwapChain(nullptr, width, height, 0);
  Texture_SetMaxSize(Display.featureLevel);
  Texture_RecreateBackBuffer();
  if (withWhiteTexture) Texture_CreateWhite();
  Batch_CreateBuiltinShaders();
  StateManager_MarkAllDirty();
  RenderTarget_Set(0, Texture_GetBackBuffer());
  return true;
}

// The device ready for the runtime's 2D drawing: the 2D state, the draw
// colour and alpha reset, and a viewport and view over the whole target.
inline bool BenchDevice_Open2D(int32_t width, int32_t height) {
  if (!BenchDevice_Open(width, height)) return false;
  GPUState_Init();
  GPUState_SetDefaults2D();
  ResetDrawState();
  Graphics_SetViewport(0, 0, width, height);
  Graphics_SetView(0, 0, float(width), float(height), 0);
  Batch_Flush();
  return true;
}

// For vertices given straight in clip space (identity matrices): the raw
// viewport and scissor over the whole size x size target, the 2D state and
// no culling, so triangles of either winding draw.
inline void BenchDevice_UseClipSpace(int32_t size) {
  D3D11_VIEWPORT all{0, 0, float(size), float(size), 0, 1};
  GR_D3D_Context->RSSetViewports(1, &all);
  // Scissoring is always on; the view set-up gives the rectangle.
  D3D11_RECT scissor{0, 0, size, size};
  GR_D3D_Context->RSSetScissorRects(1, &scissor);
  GPUState_Init();
  GPUState_SetDefaults2D();
  GPUState_SetCulling(false);
}

// Ends a frame and reads one pixel back, so the device has really drawn it
// before the clock stops (the read-back waits on the GPU).
inline void BenchDevice_FinishFrame() {
  Batch_Flush();
  Batch_NewFrame();
  uint8_t* pixel = Texture_ReadPixels(Texture_GetBackBuffer(), 0, 0, 1, 1);
  MemoryManager::Free(pixel);
}

inline void BenchDevice_Close() {
  RenderTarget_Set(0, nullptr);
  Display_Shutdown();
}

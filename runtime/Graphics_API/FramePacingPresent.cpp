// The frame's begin and end: the back-buffer texture as the target while
// the frame draws, then drawn onto the swap chain's buffer and presented
// with the pacing of FramePacing.cpp.
#include <chrono>
#include <thread>

#include "host/win32/Window.h"
#include "runtime/Debug/DebugOverlay.h"
#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/FramePacing.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Graphics_API/Matrix.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/StateObjects.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/Main/RunnerGlobals.h"

namespace {

constexpr uint32_t kDisplayFlagSingleShowPass = 0x4000;
constexpr int kShowWindowPumpPasses = 10;
constexpr int32_t kColourTargets = 4;
constexpr int32_t kVertexFormat24 = 24;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int kInvalidCallRecoveryMs = 1000;

// The 24-byte built-in vertex: u, v, colour, x, y, z.
struct QuadVertex {
  float u, v;
  uint32_t colour;
  float x, y, z;
};

bool HasDevice() { return GR_D3D_Device != nullptr && GR_D3D_Context != nullptr; }

void MatrixChanged() {
  Graphics_MarkCullBoundsDirty();
  MarkRenderStateDirty();
}

void ShowWindowOnce() {
  if (!Pacing.showWindowPending) return;
  HostWindow_Show(MainWindow.handle);
  const int passes = (Display.flags & kDisplayFlagSingleShowPass) != 0 ? 1 : kShowWindowPumpPasses;
  for (int i = 0; i < passes; ++i) ProcessMessages();
  Pacing.showWindowPending = false;
}

// Full-screen quad of the back-buffer texture in clip space; the only flip
// between the frame's rows and the window's happens in the swap chain.
void DrawBackBufferToSwapChain() {
  RenderTarget_Push();
  for (int32_t i = 0; i < kColourTargets; ++i) RenderTarget_Set(i, nullptr);

  Matrix44 saved[3], identity;
  MatrixIdentity(identity);
  const int32_t which[3] = {eMatrix_World, eMatrix_View, eMatrix_Projection};
  for (int i = 0; i < 3; ++i) {
    Graphics_GetMatrix(which[i], &saved[i]);
    Graphics_SetMatrix(which[i], identity);
    MatrixChanged();
  }
  StateManager_SetRenderState(eRS_AlphaBlendEnable, 0);
  StateManager_Save();
  StateManager_SetRenderState(eRS_ColourWriteEnable, 15);
  StateManager_SetRenderState(eRS_AlphaTestEnable, 0);
  StateManager_SetRenderState(eRS_CullMode, 0);
  StateManager_SetRenderState(eRS_ZEnable, 0);
  Graphics_SetViewportRaw(0, 0, Display.swapChainWidth, Display.swapChainHeight);

  auto* quad = static_cast<QuadVertex*>(Batch_Alloc(ePrim_TriangleStrip, Texture_GetBackBuffer(), kVertexFormat24, 4));
  if (quad != nullptr) {
    quad[0] = {0, 1, kWhite, -1, -1, 0};
    quad[1] = {0, 0, kWhite, -1, 1, 0};
    quad[2] = {1, 1, kWhite, 1, -1, 0};
    quad[3] = {1, 0, kWhite, 1, 1, 0};
  }
  Batch_Flush();

  for (int i = 0; i < 3; ++i) {
    Graphics_SetMatrix(which[i], saved[i]);
    MatrixChanged();
  }
  StateManager_Restore();
  StateManager_SetRenderState(eRS_AlphaBlendEnable, 1);
  Graphics_SetViewportRaw(0, 0, Display.displayWidth, Display.displayHeight);
  RenderTarget_Pop();
}

}  // namespace

bool Display_BeginFrame() {
  if (Pacing.frameBegun || !HasDevice()) return false;
  Texture_BindDefaults();
  RenderTarget_Set(0, Texture_GetBackBuffer());
  Pacing.frameBegun = true;
  return true;
}

void Display_EndFrame() {
  if (!Pacing.frameBegun) return;
  // Over everything the frame drew, and timed up to here.
  DebugOverlay_Draw();
  if (HasDevice()) {
    Batch_Flush();
    Batch_NewFrame();
  }
  Pacing.frameBegun = false;
}

void Display_Present() {
  Pacing.presentWaitTime = 0;
  if (Pacing.displayResetCountdown == 1 || g_SwapChain == nullptr) return;
  const int32_t interval = Display_ChoosePresentInterval();
  const HRESULT hr = g_SwapChain->Present(UINT(interval), 0);
  if (hr == DXGI_ERROR_DEVICE_REMOVED || hr == DXGI_ERROR_DEVICE_RESET) {
    Display_RecreateDevice();
  } else if (hr == DXGI_ERROR_INVALID_CALL) {
    if (Display.windowActive) {
      Display_CreateSwapChain(Display.window, Display.swapChainWidth, Display.swapChainHeight, Display.flags);
      Texture_RecreateBackBufferOnly();
      std::this_thread::sleep_for(std::chrono::milliseconds(kInvalidCallRecoveryMs));
    }
  } else if (FAILED(hr)) {
    CheckHResult(hr, "", __FILE__, __LINE__);
  }
}

bool Display_PresentFrame() {
  ShowWindowOnce();
  // A video driver without a screen shows nothing: drawing the frame onto
  // the swap chain's buffer would only burn the software rasteriser's time.
  // The frame stays in the back-buffer texture, where read-back finds it,
  // and the frame is paced as if presented.
  if (!HostWindow_IsOnScreen()) {
    Display_ChoosePresentInterval();
    return true;
  }
  DrawBackBufferToSwapChain();
  Display_Present();
  // No compositor timing here: the rate of the display mode stands alone.
  FramePacing_UpdateRefreshRate(0.0f, HostDisplay_GetRefreshRate());
  FramePacing_MonitorSeen(HostWindow_DisplayIndex(MainWindow.handle));
  return true;
}

bool Graphics_StartFrame() {
  if (!HasDevice()) return false;
  Display_BeginFrame();
  return true;
}

bool Graphics_EndFrame(bool present) {
  if (!HasDevice()) return false;
  Display_EndFrame();
  if (present) {
    const int64_t start = FramePacing_Host().NowMicroseconds();
    Display_PresentFrame();
    Pacing.presentTime = (FramePacing_Host().NowMicroseconds() - Pacing.presentWaitTime) - start;
  } else {
    Display_WaitForVSync();
    Pacing.presentTime = 0;
  }
  return true;
}

void Graphics_Clear(uint32_t argb) {
  // ARGB to the packed order of the device clear: red in the low byte.
  const uint32_t packed = (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
  Graphics_Clear(packed, 1.0f, 0, 3);
}

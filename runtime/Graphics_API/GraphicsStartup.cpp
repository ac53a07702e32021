#include "runtime/Graphics_API/GraphicsStartup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/FramePacing.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/GPUStateLinks.h"
#include "runtime/Graphics_API/Matrix.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Main/FileSupport.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Run/FrameLoop.h"

namespace {

constexpr float kVisibleMargin = 0.999f;
constexpr float kNear = 1.0f;
constexpr float kFar = 32000.0f;
constexpr float kOrthographicEyeDistance = 16000.0f;
constexpr uint32_t kClearAll = 3;  // colour, depth and stencil

bool HasDevice() { return GR_D3D_Device != nullptr && GR_D3D_Context != nullptr; }

// The application size bounds the drawing area once the display knows it.
int32_t ClampToApplication(int32_t value, int32_t application) {
  return application > 0 ? std::min(value, application) : value;
}

void SetViewportAndRaw(int32_t x, int32_t y, int32_t width, int32_t height) {
  GraphicsFrontEnd.viewport[0] = float(x);
  GraphicsFrontEnd.viewport[1] = float(y);
  GraphicsFrontEnd.viewport[2] = float(width);
  GraphicsFrontEnd.viewport[3] = float(height);
  Graphics_SetViewportRaw(x, y, width, height);
}

}  // namespace

GraphicsFrontEndState GraphicsFrontEnd;

bool Graphics_Init(void* window, int32_t width, int32_t height, uint32_t flags) {
  GraphicsFrontEnd.width = ClampToApplication(width, Display.applicationWidth);
  GraphicsFrontEnd.height = ClampToApplication(height, Display.applicationHeight);
  const int32_t depth = Display_GetColourDepth();
  if (depth != 16 && depth != 32) {
    ShowMessageBox(
        "This program requires 16-bit (High Color) or 32-bit (Full Color) mode. Please change this in your display "
        "properties and run again.");
    return false;
  }
  const bool started = Display_Init(window, GraphicsFrontEnd.width, GraphicsFrontEnd.height, flags);

  Matrix44 identity;
  MatrixIdentity(identity);
  Graphics_SetMatrix(eMatrix_World, identity);
  GPUState_Init();
  GPUState_SetDefaults2D();
  if (HasDevice()) {
    Graphics_Clear(0, 1.0f, 0, kClearAll);
    Batch_Flush();
    SetViewportAndRaw(0, 0, Display.displayWidth, Display.displayHeight);
  }
  Graphics_SetView(0, 0, float(Display.displayWidth), float(Display.displayHeight), 0);
  if (HasDevice() && Texture_GetWhite() == nullptr) Texture_CreateWhite();
  return started;
}

bool GR_D3D_Init(int32_t width, int32_t height, uint32_t headerFlags) {
  if (MainWindow.handle == nullptr) return false;
  return Graphics_Init(MainWindow.handle, width, height, headerFlags);
}

void Graphics_Shutdown() { Display_Shutdown(); }

bool Graphics_ResetDisplay() {
  if (!HasDevice()) return false;
  if (DisplayHooks.freeAllSurfaces != nullptr) DisplayHooks.freeAllSurfaces();
  if (!Display_ApplyWindowMode()) return false;
  FramePacing.vsyncTimingGivenUp = false;  // a new swap chain may pace by the blank again
  Graphics_Clear(0, 1.0f, 0, kClearAll);
  if (NewDataFormat) {
    GPUState_CommitAll();
  } else {
    GPUState_SetDefaults2D();
  }
  return true;
}

void Graphics_ApplyRequestedWindowSize() { Display_ApplyRequestedWindowSize(); }

void Graphics_StepDisplayReset() {
  if (Pacing.displayResetCountdown > 1) {
    Graphics_ApplyRequestedWindowSize();
    --Pacing.displayResetCountdown;
  } else if (Pacing.displayResetCountdown == 1) {
    Graphics_ResetDisplay();
    Pacing.displayResetCountdown = 0;
  }
}

void Graphics_SetSize(int32_t width, int32_t height) {
  width = ClampToApplication(width, Display.applicationWidth);
  height = ClampToApplication(height, Display.applicationHeight);
  if (width == GraphicsFrontEnd.width && height == GraphicsFrontEnd.height) return;
  GraphicsFrontEnd.width = width;
  GraphicsFrontEnd.height = height;
  if (HasDevice()) {
    Batch_Flush();
    SetViewportAndRaw(0, 0, width, height);
  }
  Graphics_SetView(0, 0, float(width), float(height), 0);
}

void Graphics_GetSize(int32_t* width, int32_t* height) {
  *width = GraphicsFrontEnd.width;
  *height = GraphicsFrontEnd.height;
}

void Graphics_SetView(float x, float y, float width, float height, float angle) {
  float* view = GraphicsFrontEnd.view;
  view[0] = x;
  view[1] = y;
  view[2] = width;
  view[3] = height;
  view[4] = angle;
  Graphics_SetVisibleRect(x, y, width, height, angle);

  const float cx = x + width * 0.5f, cy = y + height * 0.5f;
  const float a = angle * -kDegreesToRadians;
  const float up[3] = {std::sin(a), std::cos(a), 0.0f};
  const float target[3] = {cx, cy, 0.0f};
  Matrix44 viewMatrix, projection;
  if (Draw3DMode && GPUFrontEnd.perspective) {
    const float eye[3] = {cx, cy, -width};
    Matrix_BuildLookAt(viewMatrix, eye, target, up);
    Matrix_BuildPerspective(projection, 1.0f, height / width, kNear, kFar);
    GraphicsFrontEnd.projectionOrthographic = false;
  } else {
    const float eye[3] = {cx, cy, -kOrthographicEyeDistance};
    Matrix_BuildLookAt(viewMatrix, eye, target, up);
    Matrix_BuildOrtho(projection, width, Draw3DMode ? height : -height, kNear, kFar);
    GraphicsFrontEnd.projectionOrthographic = true;
  }
  GraphicsFrontEnd.projectionNear = kNear;
  GraphicsFrontEnd.projectionFar = kFar;
  Graphics_SetMatrices(nullptr, &viewMatrix, &projection);
  Graphics_MarkCullBoundsDirty();
}

void Graphics_SetVisibleRect(float x, float y, float width, float height, float angle) {
  if (std::fabs(angle) < 0.001f) {
    GraphicsFrontEnd.visibleLeft = int32_t(x - kVisibleMargin);
    GraphicsFrontEnd.visibleTop = int32_t(y - kVisibleMargin);
    GraphicsFrontEnd.visibleRight = int32_t(x + width + kVisibleMargin);
    GraphicsFrontEnd.visibleBottom = int32_t(y + height + kVisibleMargin);
  } else {
    const float r = angle * kDegreesToRadians;
    const float s = std::fabs(std::sin(r)), k = std::fabs(std::cos(r));
    const float boundsWidth = k * width + s * height;
    const float boundsHeight = s * width + k * height;
    GraphicsFrontEnd.visibleLeft = int32_t((width - boundsWidth) * 0.5f + x);
    GraphicsFrontEnd.visibleRight = int32_t((boundsWidth + width) * 0.5f + x);
    GraphicsFrontEnd.visibleTop = int32_t((height - boundsHeight) * 0.5f + y);
    GraphicsFrontEnd.visibleBottom = int32_t((boundsHeight + height) * 0.5f + y);
  }
  Graphics_MarkCullBoundsDirty();
}

void Graphics_SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (HasDevice()) Batch_Flush();
  SetViewportAndRaw(x, y, width, height);
}

void Graphics_SetViewportRaw(int32_t x, int32_t y, int32_t width, int32_t height) {
  GraphicsFrontEnd.rawViewport[0] = float(x);
  GraphicsFrontEnd.rawViewport[1] = float(y);
  GraphicsFrontEnd.rawViewport[2] = float(width);
  GraphicsFrontEnd.rawViewport[3] = float(height);
  if (!HasDevice()) return;
  const D3D11_VIEWPORT viewport = {float(x), float(y), float(width), float(height), 0.0f, 1.0f};
  const D3D11_RECT scissor = {x, y, x + width, y + height};
  GR_D3D_Context->RSSetViewports(1, &viewport);
  GR_D3D_Context->RSSetScissorRects(1, &scissor);
}

void Graphics_MarkCullBoundsDirty() { GraphicsFrontEnd.cullDirty = true; }

void Graphics_UpdateCullBounds() {
  if (!GraphicsFrontEnd.cullDirty) return;
  Matrix44 world;
  Graphics_GetMatrix(eMatrix_World, &world);
  Matrix_Invert(world);  // a singular world matrix is used as it is
  const GraphicsFrontEndState& f = GraphicsFrontEnd;
  const float corners[4][2] = {{float(f.visibleLeft), float(f.visibleTop)},
                               {float(f.visibleRight), float(f.visibleTop)},
                               {float(f.visibleRight), float(f.visibleBottom)},
                               {float(f.visibleLeft), float(f.visibleBottom)}};
  int32_t minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  for (const auto& c : corners) {
    const int32_t x = int32_t(c[0] * world[0] + c[1] * world[4] + world[12]);
    const int32_t y = int32_t(c[0] * world[1] + c[1] * world[5] + world[13]);
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
  GraphicsFrontEnd.cullMinX = minX;
  GraphicsFrontEnd.cullMinY = minY;
  GraphicsFrontEnd.cullMaxX = maxX;
  GraphicsFrontEnd.cullMaxY = maxY;
  GraphicsFrontEnd.cullDirty = false;
}

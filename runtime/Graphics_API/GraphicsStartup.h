// The graphics front end: start-up and shut-down of the graphics system,
// the drawing area size, the default 2D view and its projection, viewports,
// and the culling rectangle that sprite drawing tests against.
#pragma once

#include <cstdint>

struct GraphicsFrontEndState {
  int32_t width = 0, height = 0;  // the drawing area, never above the application size
  float viewport[4] = {};         // x, y, width, height of the last Graphics_SetViewport
  float rawViewport[4] = {};      // the last viewport given to the device, whoever set it
  float view[5] = {};             // x, y, width, height, angle of the last Graphics_SetView
  int32_t visibleLeft = 0, visibleTop = 0, visibleRight = 0, visibleBottom = 0;
  int32_t cullMinX = 0, cullMinY = 0, cullMaxX = 0, cullMaxY = 0;
  bool cullDirty = true;
  bool projectionOrthographic = true;
  float projectionNear = 1.0f, projectionFar = 32000.0f;
};
extern GraphicsFrontEndState GraphicsFrontEnd;

// "Init Graphics": the drawing area, the colour-depth check, the device,
// the 2D state, the viewport and default view. False when the display mode
// is neither 16 nor 32 bits per pixel.
bool Graphics_Init(void* window, int32_t width, int32_t height, uint32_t flags);

// The start-up's call: the graphics system for the main window with the
// header's size and flags; false without a window or a device.
bool GR_D3D_Init(int32_t width, int32_t height, uint32_t headerFlags);

// Shut-down: the default textures, the device objects of the other modules
// and the device itself. GraphicsDevice_Shutdown is the shut-down
// sequence's name for it.
void Graphics_Shutdown();
inline void GraphicsDevice_Shutdown() { Graphics_Shutdown(); }

// Every surface freed, the window mode applied (swap chain size, full
// screen), the targets cleared and the GPU state sent again (data files of
// version 2 and later) or back to the 2D defaults.
bool Graphics_ResetDisplay();
// The requested window size applied to the window while a reset is pending.
void Graphics_ApplyRequestedWindowSize();
// The frame's step of the display-reset countdown: above 1 the requested
// size is applied and the countdown drops by one; at 1 the display is reset
// and the countdown ends.
void Graphics_StepDisplayReset();

// Clamped to the application size; a size equal to the current one changes
// nothing, another one resets the viewport and the default view.
void Graphics_SetSize(int32_t width, int32_t height);
void Graphics_GetSize(int32_t* width, int32_t* height);
// The default view and projection: y down in 2D, looking along +z from
// -16000 (or from -width with the perspective flag in 3D mode).
void Graphics_SetView(float x, float y, float width, float height, float angle);
// The axis-aligned bounds of a view, in world units.
void Graphics_SetVisibleRect(float x, float y, float width, float height, float angle);
// Flushes the batch, remembers the viewport, and sets it on the device.
void Graphics_SetViewport(int32_t x, int32_t y, int32_t width, int32_t height);
// One device viewport (depth 0 to 1) and its scissor rectangle; no flush.
void Graphics_SetViewportRaw(int32_t x, int32_t y, int32_t width, int32_t height);
// The culling bounds follow the world matrix: marked stale by every matrix
// or view change, recomputed before sprites are culled.
void Graphics_MarkCullBoundsDirty();
void Graphics_UpdateCullBounds();

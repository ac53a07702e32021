// The drawing of a whole frame: the application surface (made, resized or
// freed as the switches ask), the Pre-Draw pass on the back buffer, each
// visible view of the room into the surface, the Post-Draw pass, the surface
// shown in the window (letterboxed when the aspect ratio is kept), the three
// GUI passes in GUI coordinates and the cursor sprite. Also the GUI layer's
// settings and transform, the window sized to the room, and what game end
// puts back (GPU state, drawing defaults, cursor).
#pragma once

#include <cstdint>

struct CRoom;

// ---------------------------------------------------------------------------
// Drawing state read by the built-in variables and by culling

struct DrawStateRecord {
  int32_t viewCurrent = 0;       // view_current: the view being drawn, 0 outside the loop
  bool renderStateDirty = false;  // set by MarkRenderStateDirty, cleared by the next draw
  // The part of the room (or of the GUI) being drawn: left, top, right, bottom.
  int32_t viewArea[4] = {0, 0, 0, 0};
  float portScaleX = 1.0f, portScaleY = 1.0f;
};
extern DrawStateRecord DrawState;

void MarkRenderStateDirty();

// ---------------------------------------------------------------------------
// GUI layer and application surface switches (the display built-ins')

// An offset of this value is "not set".
constexpr float kGuiOffsetUnset = 2147483648.0f;

struct GuiLayerSettings {
  int32_t width = -1;  // -1: follow the application surface (or the back buffer)
  int32_t height = -1;
  bool maximise = false;
  float xScale = 1.0f;
  float yScale = 1.0f;
  float xOffset = kGuiOffsetUnset;
  float yOffset = kGuiOffsetUnset;
};
GuiLayerSettings& GuiLayer();

// The application surface's switches (its id and size are the surface
// module's, ApplicationSurface in runtime/Graphics_API/Surface.h).
struct ApplicationSurfaceSwitches {
  bool enabled = true;
  bool autoDraw = true;
  bool inUse = false;         // `enabled` as it was when this frame's drawing began
  int32_t restoreWidth = -1;  // the size to restore when enabled again; -1 until known
  int32_t restoreHeight = -1;
};
ApplicationSurfaceSwitches& AppSurfaceSwitches();

// True while the GUI draw events run.
bool GuiDrawEventsRunning();
// Recomputes the GUI matrices and area from the settings now.
void Gui_RecomputeMatrices();
// The application surface's rectangle in the window (left, top, right,
// bottom): the letterbox when the aspect ratio is kept, else the window.
void GetApplicationSurfaceRect(float& left, float& top, float& right, float& bottom);
// The affine part of the window-to-GUI matrix: GUI x = m00·x + m10·y + m30,
// GUI y = m01·x + m11·y + m31.
struct GuiInverseMatrix {
  float m00, m01, m10, m11, m30, m31;
};
GuiInverseMatrix GetGuiInverseMatrix();

// The GUI transform for the current settings and back-buffer size: the
// GUI-to-window view matrix (16 floats, row-major), its inverse, scales and
// offsets.
struct GuiTransform {
  float matrix[16];
  float inverse[16];
  float scaleX, scaleY, offsetX, offsetY;
};
GuiTransform ComputeGUITransform();

// ---------------------------------------------------------------------------
// The frame

// The whole frame's drawing into the back buffer.
void DrawScreen();
// Views follow their instances (older games) or run their cameras' updates,
// and the transforms that map the mouse into the views are recorded.
void UpdateViewsForDraw();
// Draws the surface into (x, y, w, h) of the current target, letterboxed
// when `keepAspect`; `setStates` switches culling, depth, lighting, fog,
// blending, alpha test and stencil off around the draw.
void PresentApplicationSurface(int32_t surface, float x, float y, float w, float h, bool keepAspect, bool setStates);
// Sizes the window to the room's visible views (or the room), clamped to
// the display; nothing when the size does not change.
void ResizeWindowToRoom(CRoom* room);

// The GPU state back to its defaults at game end and restart, with the
// drawing defaults (colour, alpha, font, depth, 3D mode).
void GPUState_Reset();
void ResetDrawingDefaults();
// The system cursor's shape as window_set_cursor takes it: 0 the arrow,
// -1 none.
void SetCursorCode(int32_t code);

// Tests and tools: the runner reads requests from the environment variable
// RUNNER_FRAME_CAPTURE ("frame=path;frame=path") before its first frame;
// tests in the process call this. After the frame numbered `frame` (counted from 0 by
// DrawScreen since the hook was set) has been drawn, the back buffer is
// written as a PNG to `path` (a full path, outside the save area). Frames
// already past are never written. An empty path clears every request.
void ScreenDraw_CaptureFrame(int32_t frame, const char* path);
// Frames drawn since the capture hook was last cleared.
int32_t ScreenDraw_FramesDrawn();

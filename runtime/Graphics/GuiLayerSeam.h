// The GUI layer's size settings and the application surface's switches, as
// the display built-ins set them and the drawing layer reads them.
//
// SEAM: the drawing layer (its GUI set-up and the application surface)
// is not built yet. Until it is, this file keeps the settings as plain
// state and derives the window-to-GUI mapping from them with the drawing
// layer's rule (the GUI size stretched over the application surface's
// rectangle, which fills the window; or, in maximise mode, the window
// scaled and offset). The first recompute request logs that the drawing
// layer is missing.
#pragma once

#include <cstdint>

// An offset of this value is "not set".
constexpr float kGuiOffsetUnset = 2147483648.0f;

struct GuiLayerSettings {
  int32_t width = -1;  // -1: not set
  int32_t height = -1;
  bool maximise = false;
  float xScale = 1.0f;
  float yScale = 1.0f;
  float xOffset = kGuiOffsetUnset;
  float yOffset = kGuiOffsetUnset;
};
GuiLayerSettings& GuiLayer();

// The application surface's switches (its size is the surface module's,
// ApplicationSurface in runtime/Graphics_API/Surface.h).
struct ApplicationSurfaceSwitches {
  bool enabled = true;
  bool autoDraw = true;
  int32_t restoreWidth = 0;  // the size to restore when enabled again
  int32_t restoreHeight = 0;
};
ApplicationSurfaceSwitches& AppSurfaceSwitches();

// True while the GUI draw events run.
bool GuiDrawEventsRunning();
// Recomputes the GUI matrices from the settings now.
void Gui_RecomputeMatrices();
// The application surface's rectangle in the window (left, top, right,
// bottom).
void GetApplicationSurfaceRect(float& left, float& top, float& right, float& bottom);
// The affine part of the window-to-GUI matrix: GUI x = m00·x + m10·y + m30,
// GUI y = m01·x + m11·y + m31.
struct GuiInverseMatrix {
  float m00, m01, m10, m11, m30, m31;
};
GuiInverseMatrix GetGuiInverseMatrix();

#include "runtime/Graphics/GuiLayerSeam.h"

#include <cmath>

#include "runtime/Graphics_API/Surface.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/Support/Console.h"

GuiLayerSettings& GuiLayer() {
  static GuiLayerSettings settings;
  return settings;
}

ApplicationSurfaceSwitches& AppSurfaceSwitches() {
  static ApplicationSurfaceSwitches flags;
  return flags;
}

bool GuiDrawEventsRunning() { return false; }

void Gui_RecomputeMatrices() {
  static bool logged = false;
  if (!logged) {
    DebugConsole->Output("GUI matrices: the drawing layer is not built yet\n");
    logged = true;
  }
}

void GetApplicationSurfaceRect(float& left, float& top, float& right, float& bottom) {
  left = 0.0f;
  top = 0.0f;
  right = float(Window_GetClientWidth());
  bottom = float(Window_GetClientHeight());
}

GuiInverseMatrix GetGuiInverseMatrix() {
  const GuiLayerSettings& gui = GuiLayer();
  if (gui.maximise) {
    const float x = gui.xOffset != kGuiOffsetUnset ? gui.xOffset : 0.0f;
    const float y = gui.yOffset != kGuiOffsetUnset ? gui.yOffset : 0.0f;
    return {1.0f / gui.xScale, 0.0f, 0.0f, 1.0f / gui.yScale, -x / gui.xScale, -y / gui.yScale};
  }
  float left, top, right, bottom;
  GetApplicationSurfaceRect(left, top, right, bottom);
  const bool surface = AppSurfaceSwitches().enabled && ApplicationSurface.width > 0;
  float width = float(gui.width);
  float height = float(gui.height);
  if (gui.width < 0 || gui.height < 0) {
    width = surface ? float(ApplicationSurface.width) : right - left;
    height = surface ? float(ApplicationSurface.height) : bottom - top;
  }
  const float spanX = right - left;
  const float spanY = bottom - top;
  const float sx = spanX > 0.0f ? width / spanX : 1.0f;
  const float sy = spanY > 0.0f ? height / spanY : 1.0f;
  return {sx, 0.0f, 0.0f, sy, -left * sx, -top * sy};
}

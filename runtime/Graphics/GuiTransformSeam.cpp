#include "runtime/Graphics/GuiTransformSeam.h"

#include "runtime/Support/Console.h"

void TransformToGuiCoords(float windowX, float windowY, float* guiX, float* guiY) {
  static bool logged = false;
  if (!logged) {
    logged = true;
    DebugConsole->Output("GUI transform: not built yet, the GUI layer is the window\n");
  }
  *guiX = windowX;
  *guiY = windowY;
}

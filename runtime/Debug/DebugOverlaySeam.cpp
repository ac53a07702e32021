#include "runtime/Debug/DebugOverlaySeam.h"

#include "runtime/Support/Console.h"

void DebugOverlay_FillRectangles(const std::vector<OverlayRectangle>&, uint32_t) {
  static bool logged = false;
  if (logged) return;
  logged = true;
  DebugConsole->Output("Debug overlay: not built yet, overlay rectangles are not drawn\n");
}

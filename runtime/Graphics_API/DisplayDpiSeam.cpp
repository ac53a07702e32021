#include "runtime/Graphics_API/DisplayDpiSeam.h"

#include "runtime/Support/Console.h"

namespace {

constexpr float kDefaultDpi = 96.0f;

float DefaultDpi() {
  static bool logged = false;
  if (!logged) {
    logged = true;
    DebugConsole->Output("Display DPI: not built yet, taking 96\n");
  }
  return kDefaultDpi;
}

}  // namespace

float GetDisplayDpiX() { return DefaultDpi(); }
float GetDisplayDpiY() { return DefaultDpi(); }

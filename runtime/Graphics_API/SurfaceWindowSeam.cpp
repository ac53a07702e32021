#include "runtime/Graphics_API/SurfaceWindowSeam.h"

#include <string>

namespace {
std::string& Caption() {
  static std::string caption;
  return caption;
}
}  // namespace

bool Surface_SetTarget(int, int) { return false; }

void Window_SetCaption(const char* text, int) { Caption() = text != nullptr ? text : ""; }

const char* Window_GetCaption() { return Caption().c_str(); }

#include "runtime/Graphics_API/SurfacePixelsSeam.h"

namespace {
SurfacePixelAccess* installed = nullptr;
}

void SetSurfacePixelAccess(SurfacePixelAccess* access) { installed = access; }

bool Surface_Exists(int surface) { return installed != nullptr && installed->Exists(surface); }
int Surface_GetWidth(int surface) { return installed != nullptr ? installed->Width(surface) : 0; }
int Surface_GetHeight(int surface) { return installed != nullptr ? installed->Height(surface) : 0; }

uint8_t* Surface_ReadPixels(int surface, int x, int y, int w, int h) {
  return installed != nullptr ? installed->ReadPixels(surface, x, y, w, h) : nullptr;
}

void Surface_WritePixels(int surface, const uint8_t* pixels, int x, int y, int w, int h) {
  if (installed != nullptr) installed->WritePixels(surface, pixels, x, y, w, h);
}

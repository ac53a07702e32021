#include "runtime/Function/PixelCapture.h"

#include "runtime/Graphics_API/ScreenSave.h"
#include "runtime/Graphics_API/Surface.h"
#include "runtime/Platform/MemoryManager.h"

CapturedPixels::~CapturedPixels() { MEM_FREE(pixels); }

void CapturedPixels::FromScreen(CapturedPixels& out, int32_t x, int32_t y, int32_t w, int32_t h) {
  out.width = w, out.height = h;
  out.pixels = ScreenSave_Grab(x, y, &out.width, &out.height);
}

void CapturedPixels::FromSurface(CapturedPixels& out, int32_t surface, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (w <= 0 || h <= 0) return;
  out.width = w, out.height = h;
  out.pixels = Surface_GetPixels(surface, x, y, w, h);
}

std::unique_ptr<TBitmap> CapturedPixels::Bitmap() const {
  if (pixels == nullptr || width <= 0 || height <= 0) return nullptr;
  BitmapLoader loader(reinterpret_cast<const uint32_t*>(pixels), width, height);
  return std::unique_ptr<TBitmap>(loader.GetBitmap(0));
}

// A rectangle of pixels read back from the screen or a surface, as the
// bitmap that the sprite and background makers take.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/Platform/TBitmap.h"

struct CapturedPixels {
  uint8_t* pixels = nullptr;  // red, green, blue, alpha bytes; a memory-manager block
  int32_t width = 0, height = 0;

  CapturedPixels() = default;
  CapturedPixels(const CapturedPixels&) = delete;
  CapturedPixels& operator=(const CapturedPixels&) = delete;
  ~CapturedPixels();

  // The back buffer's rectangle (clipped to the buffer).
  static void FromScreen(CapturedPixels& out, int32_t x, int32_t y, int32_t w, int32_t h);
  // The surface's rectangle; nothing for an unreadable surface or an empty size.
  static void FromSurface(CapturedPixels& out, int32_t surface, int32_t x, int32_t y, int32_t w, int32_t h);

  // A new bitmap of the pixels; null when nothing was read.
  std::unique_ptr<TBitmap> Bitmap() const;
};

// Single pixels of an image copied into a buffer as rows of red, green,
// blue, alpha bytes: the byte offset of pixel (x, y). A point right of or
// below the image has no pixel; nor has one left of or above it, which
// would otherwise read the row before or before the buffer.
#pragma once

#include "game/lang/Game.h"

namespace game {

// The offset of the pixel's first byte, or -1 when the point lies outside.
inline Value PixelOffset(const Arguments& argument) {
  const Value x = argument[1], y = argument[2], width = argument[3], height = argument[4];
  if (!(x < width && y < height)) return -1;
  if (x < 0 || y < 0) return -1;
  return (x + y * width) * 4;
}

// One byte of the pixel, 0 outside the image.
inline Value PixelByte(const Arguments& argument, int byte) {
  const Value offset = PixelOffset(argument);
  if (offset < 0) return 0;
  return buffer_peek(argument[0], offset + byte, 1);
}

}  // namespace game

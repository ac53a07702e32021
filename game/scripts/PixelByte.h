// Stand-in until the shared game library's buffer pixel scripts land: one byte of a pixel of a mask buffer.
#pragma once

#include "game/lang/Game.h"

namespace game {

// Byte `channel` (0 blue, 1 green, 2 red, 3 alpha) of pixel (x, y) of a
// buffer of 4-byte pixels in rows of `width`; 0 outside the picture.
inline Value PixelByte(const Arguments& argument, int channel) {
  const Value x = argument[1], y = argument[2], width = argument[3], height = argument[4];
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return buffer_peek(argument[0], (x + y * width) * 4 + channel, 1);
}

}  // namespace game

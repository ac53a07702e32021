// The body of the image decoder fuzz targets, shared with the unit tests
// that run it over hand-made bad inputs in every build.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/Graphics_API/JPEG_Main.h"
#include "runtime/Graphics_API/ReadPNG.h"
#include "runtime/Platform/MemoryManager.h"

enum class FuzzedDecoder { Png, Jpeg, Gif };

// Decodes the bytes and reads every pixel of the result (so that a buffer
// smaller than its reported size shows under the sanitizers). False when a
// decode answers pixels with a size that cannot be right.
inline bool RunImageDecodeInput(FuzzedDecoder decoder, const uint8_t* data, size_t size) {
  int32_t width = 0, height = 0;
  uint32_t* pixels = nullptr;
  switch (decoder) {
    case FuzzedDecoder::Png: pixels = ReadPNG_Decode(data, size, &width, &height, false); break;
    case FuzzedDecoder::Jpeg: pixels = DecodeJPEG(data, size, &width, &height); break;
    case FuzzedDecoder::Gif: pixels = DecodeGIF(data, size, &width, &height); break;
  }
  if (pixels == nullptr) return true;
  bool sound = width > 0 && height > 0;
  uint32_t mix = 0;
  if (sound)
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i) mix ^= pixels[i];
  MEM_FREE(pixels);
  return sound || mix == 1;  // `mix` keeps the reads from being dropped
}

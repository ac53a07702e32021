// Surface pixels into a buffer and back: 4 bytes a pixel (red, green, blue,
// alpha), rows from the top.
#include <algorithm>
#include <cstring>

#include "runtime/Buffer/Buffer.h"
#include "runtime/Graphics_API/Surface.h"
#include "runtime/Platform/MemoryManager.h"

void IBuffer::GetSurface(int surface, int /*mode*/, int32_t offset, int32_t rowGap) {
  const int w = Surface_GetWidth(surface);
  const int h = Surface_GetHeight(surface);
  if (w <= 0 || h <= 0) return;
  const int64_t rowBytes = int64_t(w) * 4;
  const int64_t pitch = rowBytes + rowGap;
  // Every row must lie inside the data: the first and the last row bound
  // them all, whichever way a negative gap makes the rows run.
  const int64_t firstStart = offset;
  const int64_t lastStart = offset + int64_t(h - 1) * pitch;
  if (std::min(firstStart, lastStart) < 0 || std::max(firstStart, lastStart) + rowBytes > size) return;
  uint8_t* pixels = Surface_ReadPixels(surface, 0, 0, w, h);
  if (pixels == nullptr) return;
  for (int64_t row = 0; row < h; ++row)
    std::memmove(data + firstStart + row * pitch, pixels + row * rowBytes, size_t(rowBytes));
  MEM_FREE(pixels);
}

void IBuffer::SetSurface(int surface, int32_t offset, int32_t /*rowGap*/) {
  const int w = Surface_GetWidth(surface);
  const int h = Surface_GetHeight(surface);
  if (w <= 0 || h <= 0) return;
  if (offset < 0 || int64_t(offset) + int64_t(w) * h * 4 > size) return;
  Surface_WritePixels(surface, data + offset, 0, 0, w, h);
}

#include "runtime/Graphics_API/PngDecodeSeam.h"

#include <png.h>

#include <cstring>

#include "runtime/Platform/MemoryManager.h"

namespace {

bool Begin(png_image* image, const uint8_t* data, size_t size) {
  std::memset(image, 0, sizeof *image);
  image->version = PNG_IMAGE_VERSION;
  if (data == nullptr || size < 8) return false;
  return png_image_begin_read_from_memory(image, data, size) != 0;
}

}  // namespace

bool Png_ReadSize(const uint8_t* data, size_t size, int32_t* width, int32_t* height) {
  png_image image;
  if (!Begin(&image, data, size)) return false;
  *width = static_cast<int32_t>(image.width);
  *height = static_cast<int32_t>(image.height);
  png_image_free(&image);
  return true;
}

uint32_t* Png_Decode(const uint8_t* data, size_t size, int32_t* width, int32_t* height) {
  png_image image;
  if (!Begin(&image, data, size)) return nullptr;
  image.format = PNG_FORMAT_RGBA;
  const size_t bytes = PNG_IMAGE_SIZE(image);
  if (image.width == 0 || image.height == 0 || bytes > 0x7FFFFFFFu) {
    png_image_free(&image);
    return nullptr;
  }
  auto* pixels = static_cast<uint32_t*>(MEM_ALLOC(static_cast<uint32_t>(bytes), false));
  if (pixels == nullptr || png_image_finish_read(&image, nullptr, pixels, 0, nullptr) == 0) {
    if (pixels) MEM_FREE(pixels);
    png_image_free(&image);
    return nullptr;
  }
  *width = static_cast<int32_t>(image.width);
  *height = static_cast<int32_t>(image.height);
  return pixels;
}

int32_t Png_GlobalScaleHalvings() { return 0; }

// Whole 32-bit PNG files written and read in tests. Pixels are 0xAABBGGRR
// (red, green, blue, alpha bytes), rows from the top.
#pragma once

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <vector>

// True when the file was written.
inline bool WriteRgbaPng(const std::filesystem::path& path, const uint32_t* pixels, int32_t width, int32_t height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = uint32_t(width);
  image.height = uint32_t(height);
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr) != 0;
}

// The file's pixels and size; empty when it cannot be read.
inline std::vector<uint32_t> ReadRgbaPng(const std::filesystem::path& path, int32_t* width, int32_t* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint32_t> pixels(size_t(image.width) * image.height);
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return {};
  *width = int32_t(image.width);
  *height = int32_t(image.height);
  return pixels;
}

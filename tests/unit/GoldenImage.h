// Comparison of a drawn image with a small golden PNG in tests/fixtures,
// within a tolerance per channel. Run a test with UPDATE_GOLDEN=1 to write
// (or rewrite) its golden image from what it draws.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Pixels are 0xAABBGGRR (red, green, blue, alpha bytes), rows from the top.
inline void ExpectMatchesGolden(const std::vector<uint32_t>& pixels, int32_t width, int32_t height,
                                const std::string& name, int tolerance = 3) {
  const std::string path = std::string(TEST_FIXTURES_DIR) + "/golden/" + name;
  if (std::getenv("UPDATE_GOLDEN") != nullptr) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = uint32_t(width);
    out.height = uint32_t(height);
    out.format = PNG_FORMAT_RGBA;
    ASSERT_NE(0, png_image_write_to_file(&out, path.c_str(), 0, pixels.data(), 0, nullptr));
  }
  png_image in{};
  in.version = PNG_IMAGE_VERSION;
  ASSERT_NE(0, png_image_begin_read_from_file(&in, path.c_str()))
      << path << " is missing; run with UPDATE_GOLDEN=1 to write it";
  in.format = PNG_FORMAT_RGBA;
  std::vector<uint32_t> expected(size_t(in.width) * in.height);
  ASSERT_NE(0, png_image_finish_read(&in, nullptr, expected.data(), 0, nullptr));
  ASSERT_EQ(int32_t(in.width), width);
  ASSERT_EQ(int32_t(in.height), height);
  int worst = 0;
  size_t worstAt = 0;
  for (size_t i = 0; i < pixels.size(); ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      const int d = std::abs(int((pixels[i] >> shift) & 0xFF) - int((expected[i] >> shift) & 0xFF));
      if (d > worst) worst = d, worstAt = i;
    }
  }
  EXPECT_LE(worst, tolerance) << "largest channel difference from " << path << " at (" << worstAt % size_t(width)
                              << ", " << worstAt / size_t(width) << ")";
}

// Comparison of a drawn image with a small golden PNG in tests/fixtures,
// within a tolerance per channel. Run a test with UPDATE_GOLDEN=1 to write
// (or rewrite) its golden image from what it draws.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/unit/PngTestSupport.h"

// Pixels are 0xAABBGGRR (red, green, blue, alpha bytes), rows from the top.
inline void ExpectMatchesGolden(const std::vector<uint32_t>& pixels, int32_t width, int32_t height,
                                const std::string& name, int tolerance = 3) {
  const std::string path = std::string(TEST_FIXTURES_DIR) + "/golden/" + name;
  if (std::getenv("UPDATE_GOLDEN") != nullptr) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(WriteRgbaPng(path, pixels.data(), width, height));
  }
  int32_t goldenWidth = 0, goldenHeight = 0;
  const std::vector<uint32_t> expected = ReadRgbaPng(path, &goldenWidth, &goldenHeight);
  ASSERT_FALSE(expected.empty()) << path << " is missing; run with UPDATE_GOLDEN=1 to write it";
  ASSERT_EQ(goldenWidth, width);
  ASSERT_EQ(goldenHeight, height);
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

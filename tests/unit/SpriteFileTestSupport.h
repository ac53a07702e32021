// A drawing test with its own save area and bundle folders, and PNG files
// written into them, for sprites made from files at run time.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "runtime/Graphics_API/Surface.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Sprite/Sprite.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/PngTestSupport.h"
#include "tests/unit/RuntimeDeviceSupport.h"
#include "tests/unit/ValueTestSupport.h"

class SpriteFileTest : public RuntimeDeviceTest {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("sprite_files_" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(root_ / "save");
    std::filesystem::create_directories(root_ / "game");
    SetSaveAreaFolder((root_ / "save").string().append("/").c_str());
    SetBundleFolder((root_ / "game").string().append("/").c_str());
    RuntimeDeviceTest::SetUp();
  }
  void TearDown() override {
    while (Surface_StackDepth() > 0) Surface_ResetTarget();
    RuntimeDeviceTest::TearDown();
    SetSaveAreaFolder(nullptr);
    SetBundleFolder(nullptr);
    std::filesystem::remove_all(root_);
  }

  // A PNG of w x h whose pixel (x, y) is Colour(x, y).
  void WritePng(const std::filesystem::path& path, int32_t w, int32_t h) {
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) pixels[size_t(y) * size_t(w) + size_t(x)] = Colour(x, y);
    ASSERT_TRUE(WriteRgbaPng(path, pixels.data(), w, h));
  }
  static uint32_t Colour(int32_t x, int32_t y) { return 0xFF000000u | uint32_t(x) | uint32_t(y) << 8 | 0x400000u; }

  static uint32_t FramePixel(const CSprite& s, int32_t frame, int32_t x, int32_t y) {
    return s.bitmaps[frame].pixels[size_t(y) * size_t(s.bitmaps[frame].width) + size_t(x)];
  }

  // The error a built-in call raised ("" when none), ready for the next call.
  std::string ErrorOf(const char* name, std::initializer_list<Arg> args) {
    errors.Clear();
    CallBuiltin(name, args);
    std::string message = errors.Message();
    errors.Clear();
    return message;
  }

  std::filesystem::path root_;
  ScriptErrorCapture errors;
};

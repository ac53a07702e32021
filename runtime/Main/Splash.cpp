#include "runtime/Main/Splash.h"

#include <chrono>
#include <thread>

#include "runtime/Graphics_API/FramePacing.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Main/StartupSeam.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Run/GameHeader.h"

namespace {

constexpr const char* kSplashFile = "splash.png";
constexpr int32_t kSplashFrames = 5;
constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr auto kFrameHold = std::chrono::milliseconds(500);

struct SplashImage {
  bool loaded = false;
  bool builtIn = false;
  uint8_t* fileData = nullptr;
  void* texture = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t framesDrawn = 0;
};

SplashImage& Splash() {
  static SplashImage splash;
  return splash;
}

bool UsesBuiltInSplash() { return (GameHeader.flags & HEADER_FLAG_BUILTIN_SPLASH) != 0; }

void LoadSplashImage(SplashImage& splash) {
  splash.loaded = true;
  if (UsesBuiltInSplash()) {
    splash.builtIn = true;
    splash.texture = EmbeddedSplashTexture(&splash.width, &splash.height);
    return;
  }
  int64_t size = 0;
  splash.fileData = LoadFileFromBundle(kSplashFile, &size);
  if (splash.fileData != nullptr) {
    splash.texture = Texture_CreateFromPNG(splash.fileData, size, &splash.width, &splash.height);
  }
}

}  // namespace

SplashRectangle FitSplash(int32_t windowWidth, int32_t windowHeight, int32_t imageWidth, int32_t imageHeight) {
  const float width = float(windowWidth);
  const float height = float(windowHeight);
  if (windowWidth <= 0 || windowHeight <= 0 || imageWidth <= 0 || imageHeight <= 0) {
    return {0.0f, 0.0f, width, height};
  }
  const double windowAspect = double(windowWidth) / windowHeight;
  const double imageAspect = double(imageWidth) / imageHeight;
  if (windowAspect > imageAspect) {
    // Full height; bars left and right.
    const float bar = float((1.0 - imageAspect / windowAspect) / 2.0 * width);
    return {bar, 0.0f, width - bar, height};
  }
  if (windowAspect < imageAspect) {
    // Full width; bars at top and bottom.
    const float bar = float((1.0 - windowAspect / imageAspect) / 2.0 * height);
    return {0.0f, bar, width, height - bar};
  }
  return {0.0f, 0.0f, width, height};
}

bool SplashExists() { return UsesBuiltInSplash() || FileExistsInBundle(kSplashFile); }

void ShowSplash() {
  if (HeadlessMode || !SplashExists()) return;
  const bool filtering = GPU_GetTextureFiltering();
  GPU_SetTextureFiltering(true);
  for (int32_t frame = 0; frame < kSplashFrames; ++frame) {
    Graphics_BeginFrame();
    Graphics_Clear(kOpaqueBlack);
    DrawSplashFrame(frame);
    Graphics_EndFramePresent();
    ProcessMessages();
  }
  GPU_SetTextureFiltering(filtering);
  DrawSplashFrame(-1);
}

void DrawSplashFrame(int32_t frame) {
  SplashImage& splash = Splash();
  if (frame < 0) {
    MEM_FREE(splash.fileData);
    if (!splash.builtIn && splash.texture != nullptr) Texture_Free(splash.texture);
    splash = SplashImage{};
    return;
  }
  if (!splash.loaded) LoadSplashImage(splash);
  if (splash.texture == nullptr) return;
  int32_t windowWidth = 0;
  int32_t windowHeight = 0;
  Window_GetSize(&windowWidth, &windowHeight);
  const SplashRectangle place = FitSplash(windowWidth, windowHeight, splash.width, splash.height);
  DrawTexturedRectangle(splash.texture, place.left, place.top, place.right, place.bottom, windowWidth, windowHeight);
  if (frame > 0) std::this_thread::sleep_for(kFrameHold);
  ++splash.framesDrawn;
}

int32_t SplashFramesDrawn() { return Splash().framesDrawn; }

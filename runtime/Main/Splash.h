// The splash picture shown for a few frames at start-up (stage "Splash!"):
// the built-in one when the header asks for it, else "splash.png" of the
// game folder.
#pragma once

#include <cstdint>

// Where the picture lies in the window, in pixels: the largest rectangle of
// the picture's shape that fits the window, centred, with equal bars on the
// two sides that the shapes leave free.
struct SplashRectangle {
  float left, top, right, bottom;
};
SplashRectangle FitSplash(int32_t windowWidth, int32_t windowHeight, int32_t imageWidth, int32_t imageHeight);

// True when a splash is to be shown: header flag bit 16 (the built-in
// picture), or a "splash.png" in the game folder.
bool SplashExists();
// The "Splash!" stage: five frames of the picture on black, with linear
// texture filtering, about two seconds in all. Nothing in headless runs or
// without a splash.
void ShowSplash();
// Draws frame `frame` (0 to 4) of the splash, the picture read once; from
// the second frame on, waits 500 milliseconds after drawing. Frame -1
// releases the picture.
void DrawSplashFrame(int32_t frame);
// Frames drawn since the last release.
int32_t SplashFramesDrawn();

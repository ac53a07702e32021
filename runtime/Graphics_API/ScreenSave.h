// PNG files of the screen and of surfaces: one writer over libpng, and the
// screen-capture built-ins.
#pragma once

#include <cstdint>

// Writes width x height RGBA pixels (bytes red, green, blue, alpha; rows
// from the top) as an 8-bit RGBA PNG file under the save area. False on
// any failure (logged on the debug console).
bool write_png_file(const char* fileName, const uint8_t* pixels, int32_t width, int32_t height);
// The same at a path taken as it is (the frame captures of tests).
bool write_png_file_at(const char* path, const uint8_t* pixels, int32_t width, int32_t height);

// Reads a rectangle of the back buffer (flushing the batch first); width
// and height may be clipped. A memory-manager block of w x h x 4 bytes the
// caller frees, or null when nothing could be read.
using ScreenGrabber = uint8_t* (*)(int32_t x, int32_t y, int32_t* width, int32_t* height);
void ScreenSave_SetGrabber(ScreenGrabber grabber);
uint8_t* ScreenSave_Grab(int32_t x, int32_t y, int32_t* width, int32_t* height);

// screen_save and screen_save_part; false when nothing was written.
bool ScreenSave_Whole(const char* fileName);
bool ScreenSave_Part(const char* fileName, int32_t x, int32_t y, int32_t w, int32_t h);

void RegisterScreenSaveFunctions();

// Surface pixels for the buffer copies (buffer_get_surface and
// buffer_set_surface).
//
// SEAM: surfaces, texture pages and textures belong to the graphics device.
// Until it arrives no surface exists; the device (and tests) install the
// access below. Pixels are 4 bytes each in the order red, green, blue,
// alpha, rows from the top.
#pragma once

#include <cstdint>

class SurfacePixelAccess {
 public:
  virtual ~SurfacePixelAccess() = default;
  virtual bool Exists(int surface) = 0;
  virtual int Width(int surface) = 0;
  virtual int Height(int surface) = 0;
  // The rectangle of the surface's texture in a new memory-manager block of
  // w x h x 4 bytes (parts outside the texture zero); the caller frees it.
  virtual uint8_t* ReadPixels(int surface, int x, int y, int w, int h) = 0;
  // Writes w x h packed pixels into the rectangle, clipped to the texture.
  virtual void WritePixels(int surface, const uint8_t* pixels, int x, int y, int w, int h) = 0;
};

// Installs the access (null: no surfaces).
void SetSurfacePixelAccess(SurfacePixelAccess* access);

bool Surface_Exists(int surface);
int Surface_GetWidth(int surface);
int Surface_GetHeight(int surface);
// Texture_ReadPixels / Texture_WritePixels of the surface's texture page.
uint8_t* Surface_ReadPixels(int surface, int x, int y, int w, int h);
void Surface_WritePixels(int surface, const uint8_t* pixels, int x, int y, int w, int h);

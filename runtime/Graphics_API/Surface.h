// Surfaces: off-screen images the game draws into and then draws, copies,
// reads back or saves. Each surface is a render-target texture page under a
// surface id. Drawing is redirected into a surface by pushing it on the
// target stack; each push saves the viewport and the view so that the pop
// can restore them. The application surface is one of them.
#pragma once

#include <cstdint>

struct Surface {
  int32_t id;
  int32_t pageIndex;  // -1 while it has no texture
  int32_t width, height;
};

inline constexpr int32_t kNoApplicationSurface = int32_t(0xFEEEDEADu);
inline constexpr int32_t kSurfaceStackSize = 17;

// The application surface: its id, size, and a resize recorded for the
// screen drawing to apply at the next frame.
struct ApplicationSurfaceState {
  int32_t id = kNoApplicationSurface;
  int32_t width = 0, height = 0;
  int32_t pendingWidth = 0, pendingHeight = 0;
  bool resizePending = false;
  bool drawnInto = false;  // frames are drawn into it
};
extern ApplicationSurfaceState ApplicationSurface;

int32_t Surface_Create(int32_t width, int32_t height, int32_t id);
int32_t Surface_CreateWithFormat(int32_t width, int32_t height, int32_t id, int32_t format);
bool Surface_Exists(int32_t id);
Surface* Surface_Get(int32_t id);
int32_t Surface_GetTexture(int32_t id);
int32_t Surface_GetWidth(int32_t id);
int32_t Surface_GetHeight(int32_t id);
bool Surface_IsTarget(int32_t id);
Surface* Surface_Remove(int32_t id);
bool Surface_ReleaseTexture(int32_t id);
void Surface_Free(int32_t id, bool force);
// Display reset, device loss, shut-down: every surface goes.
void Surface_FreeAll();
// The table emptied without touching pages (the page table is going away).
void Surface_ForgetAll();
bool Surface_Resize(int32_t id, int32_t width, int32_t height);
// The rectangle's 32-bit pixels (red, green, blue, alpha bytes, rows from
// the top) in a memory-manager block the caller frees; null when there is
// no device, surface or texture. Parts outside the texture are zero.
uint8_t* Surface_GetPixels(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height);
// The whole 32-bit pixel (alpha on top) at (x, y); false when unreadable.
bool Surface_GetPixel(int32_t id, int32_t x, int32_t y, uint32_t* pixel);
// The same read without the out-of-bounds report (the buffer copies), and
// pixels written into the rectangle of the surface's texture, clipped.
uint8_t* Surface_ReadPixels(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height);
void Surface_WritePixels(int32_t id, const uint8_t* pixels, int32_t x, int32_t y, int32_t width, int32_t height);

bool Surface_SetTarget(int32_t slot, int32_t id);
bool Surface_ResetTarget();
int32_t Surface_GetTarget();
int32_t Surface_GetTargetExt(int32_t slot);
int32_t Surface_StackDepth();

// Drawing; angles in degrees. False (nothing drawn) for a missing surface.
bool Surface_Draw(int32_t id, float x, float y);
bool Surface_DrawExt(int32_t id, float x, float y, float xScale, float yScale, float angle, uint32_t colour,
                     float alpha);
bool Surface_DrawStretched(int32_t id, float x, float y, float width, float height, uint32_t colour, float alpha);
bool Surface_DrawPart(int32_t id, float left, float top, float width, float height, float x, float y, float xScale,
                      float yScale, uint32_t colour, float alpha);
bool Surface_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y,
                         float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                         float alpha);
bool Surface_DrawTiled(int32_t id, float x, float y, float xScale, float yScale, bool hTiled, bool vTiled,
                       float viewX, float viewY, float viewW, float viewH, uint32_t colour, float alpha);
// surface_copy / surface_copy_part: the source rectangle 1:1 at (x, y) of
// the destination, with depth testing off. False when either is missing.
bool Surface_Copy(int32_t destination, int32_t x, int32_t y, int32_t source, int32_t sourceX, int32_t sourceY,
                  int32_t width, int32_t height);

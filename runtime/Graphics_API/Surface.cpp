#include "runtime/Graphics_API/Surface.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/Graphics/ScreenView.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

ApplicationSurfaceState ApplicationSurface;

namespace {

constexpr int32_t kTargetSlots = 4;
constexpr float kDegreesToRadiansSurface = 0.017453292f;

struct SurfaceStackEntry {
  float viewport[4];
  float view[5];
  Matrix44 viewMatrix, projectionMatrix;
  bool cameraMatrices;
  bool userProjection;
  int32_t targets[kTargetSlots];
};

std::map<int32_t, Surface> surfaces;
int32_t nextId = 0;
SurfaceStackEntry stack[kSurfaceStackSize];
int32_t depth = 0;
int32_t slots[kTargetSlots] = {-1, -1, -1, -1};

bool HasDevice() { return GR_D3D_Device != nullptr; }

int32_t NewId() {
  while (surfaces.count(nextId) != 0) ++nextId;
  return nextId++;
}

bool BoundInSlot(int32_t id) {
  for (int32_t slot : slots)
    if (slot == id) return true;
  return false;
}

int32_t CreateWith(int32_t width, int32_t height, int32_t id, bool withFormat, int32_t format) {
  if (id >= 0 && surfaces.count(id) == 0) return -1;
  if (id < 0) {
    id = NewId();
    surfaces[id] = Surface{id, -1, 0, 0};
  }
  const int32_t page = TexturePage_CreateTarget(width, height, true, withFormat, format);
  if (page < 0 || TexturePage_GetTexture(page) == nullptr) {
    surfaces.erase(id);
    if (id == ApplicationSurface.id) ApplicationSurface.width = ApplicationSurface.height = 1;
    return -1;
  }
  surfaces[id] = Surface{id, page, width, height};
  if (id == ApplicationSurface.id) {
    ApplicationSurface.width = width;
    ApplicationSurface.height = height;
  }
  return id;
}

Texture* TextureOf(const Surface* surface) {
  return surface != nullptr ? TexturePage_GetTexture(surface->pageIndex) : nullptr;
}

void SaveEntry(SurfaceStackEntry& entry) {
  std::memcpy(entry.viewport, GraphicsFrontEnd.viewport, sizeof entry.viewport);
  std::memcpy(entry.view, GraphicsFrontEnd.view, sizeof entry.view);
  const Camera* camera = CameraManager_GetActive();
  entry.cameraMatrices = NewDataFormat && camera != nullptr;
  if (entry.cameraMatrices) {
    entry.viewMatrix = camera->view;
    entry.projectionMatrix = camera->projection;
  }
  entry.userProjection = false;
  std::memcpy(entry.targets, slots, sizeof slots);
}

void RestoreView(const SurfaceStackEntry& entry) {
  Graphics_SetViewport(int32_t(entry.viewport[0]), int32_t(entry.viewport[1]), int32_t(entry.viewport[2]),
                       int32_t(entry.viewport[3]));
  if (NewDataFormat) {
    Camera* camera = CameraManager_GetActive();
    SetCameraForRect(entry.view[0], entry.view[1], entry.view[2], entry.view[3], entry.view[4], camera);
    if (camera != nullptr && entry.cameraMatrices) {
      Camera_SetViewMat(camera, entry.viewMatrix);
      Camera_SetProjMat(camera, entry.projectionMatrix);
      Camera_Apply(camera);
    }
  } else {
    Graphics_SetView(entry.view[0], entry.view[1], entry.view[2], entry.view[3], entry.view[4]);
  }
}

bool InsideTexture(const Texture* texture, int32_t x, int32_t y, int32_t width, int32_t height) {
  return x >= 0 && y >= 0 && width > 0 && height > 0 && int64_t(x) + width <= texture->width &&
         int64_t(y) + height <= texture->height;
}

const Surface* Found(int32_t id) { return Surface_Get(id); }

// A display reset and the loss of the device free every surface; the game
// makes them again (it checks surface_exists first).
struct InstallHooks {
  InstallHooks() { DisplayHooks.freeAllSurfaces = Surface_FreeAll; }
} installHooks;

}  // namespace

int32_t Surface_Create(int32_t width, int32_t height, int32_t id) { return CreateWith(width, height, id, false, 4); }

int32_t Surface_CreateWithFormat(int32_t width, int32_t height, int32_t id, int32_t format) {
  return CreateWith(width, height, id, true, format);
}

bool Surface_Exists(int32_t id) { return surfaces.count(id) != 0; }

Surface* Surface_Get(int32_t id) {
  auto found = surfaces.find(id);
  return found != surfaces.end() ? &found->second : nullptr;
}

int32_t Surface_GetTexture(int32_t id) {
  const Surface* surface = Surface_Get(id);
  return surface != nullptr ? surface->pageIndex : -1;
}

int32_t Surface_GetWidth(int32_t id) {
  if (id == ApplicationSurface.id) return ApplicationSurface.width;
  const Surface* surface = Surface_Get(id);
  return surface != nullptr ? surface->width : -1;
}

int32_t Surface_GetHeight(int32_t id) {
  if (id == ApplicationSurface.id) return ApplicationSurface.height;
  const Surface* surface = Surface_Get(id);
  return surface != nullptr ? surface->height : -1;
}

bool Surface_IsTarget(int32_t id) {
  if (BoundInSlot(id)) return true;
  for (int32_t i = 0; i < depth; ++i)
    for (int32_t saved : stack[i].targets)
      if (saved == id) return true;
  return false;
}

Surface* Surface_Remove(int32_t id) {
  Surface* surface = Surface_Get(id);
  if (surface == nullptr) return nullptr;
  if (BoundInSlot(id)) Surface_ResetTarget();
  TexturePage_Free(surface->pageIndex);
  return surface;
}

bool Surface_ReleaseTexture(int32_t id) {
  Batch_Flush();
  Surface* surface = Surface_Remove(id);
  if (surface == nullptr) return false;
  surface->pageIndex = -1;
  surface->width = surface->height = 0;
  if (id == ApplicationSurface.id) ApplicationSurface.width = ApplicationSurface.height = 1;
  return true;
}

void Surface_Free(int32_t id, bool force) {
  if (id == ApplicationSurface.id && !force) return;
  Batch_Flush();
  if (Surface_Remove(id) != nullptr) surfaces.erase(id);
}

void Surface_FreeAll() {
  for (auto& [id, surface] : surfaces) {
    if (BoundInSlot(id)) Surface_ResetTarget();
    TexturePage_Free(surface.pageIndex);
  }
  surfaces.clear();
  ApplicationSurface.id = kNoApplicationSurface;
}

void Surface_ForgetAll() {
  surfaces.clear();
  ApplicationSurface.id = kNoApplicationSurface;
}

bool Surface_Resize(int32_t id, int32_t width, int32_t height) {
  if (Surface_IsTarget(id)) {
    ReportScriptError(
        "Surface in use via surface_set_target(). It can not be resized until it has been removed from the surface "
        "stack.");
    return false;
  }
  if (!Surface_ReleaseTexture(id)) return false;
  return Surface_Create(width, height, id) >= 0;
}

uint8_t* Surface_GetPixels(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height) {
  Texture* texture = TextureOf(Found(id));
  if (!HasDevice() || texture == nullptr || width <= 0 || height <= 0) return nullptr;
  Batch_Flush();
  if (InsideTexture(texture, x, y, width, height)) return Texture_ReadPixels(texture, x, y, width, height);
  OutputConsole->Output("Trying to grab data from outside surface bounds: x = %d, y = %d, w = %d, h = %d\n", x, y,
                        width, height);
  // Texture_ReadPixels already answers zero outside the texture.
  const uint64_t bytes = uint64_t(width) * uint64_t(height) * 4;
  if (bytes > UINT32_MAX) return nullptr;
  if (uint8_t* pixels = Texture_ReadPixels(texture, x, y, width, height)) return pixels;
  return static_cast<uint8_t*>(MEM_ALLOC(uint32_t(bytes), true));
}

uint8_t* Surface_ReadPixels(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height) {
  Texture* texture = TextureOf(Found(id));
  if (!HasDevice() || texture == nullptr || width <= 0 || height <= 0) return nullptr;
  Batch_Flush();
  return Texture_ReadPixels(texture, x, y, width, height);
}

void Surface_WritePixels(int32_t id, const uint8_t* pixels, int32_t x, int32_t y, int32_t width, int32_t height) {
  Texture* texture = TextureOf(Found(id));
  if (HasDevice() && texture != nullptr) Texture_WritePixels(pixels, texture, x, y, width, height);
}

bool Surface_GetPixel(int32_t id, int32_t x, int32_t y, uint32_t* pixel) {
  uint8_t* bytes = Surface_GetPixels(id, x, y, 1, 1);
  if (bytes == nullptr) return false;
  std::memcpy(pixel, bytes, 4);
  MEM_FREE(bytes);
  return true;
}

// ---------------------------------------------------------------------------
// Target stack

bool Surface_SetTarget(int32_t slot, int32_t id) {
  if (slot < 0 || slot >= kTargetSlots) return false;
  const bool changes = id != slots[slot];
  if (changes) {
    if (!HasDevice()) return false;
    Batch_Flush();
  }
  const Surface* surface = Found(id);
  if (surface == nullptr) {
    ReportScriptError("Trying to set a surface target that does not exist.");
    return false;
  }
  Texture* texture = TextureOf(surface);
  if (texture == nullptr) return false;
  if (slot != 0) {
    if (!changes) return true;
    slots[slot] = id;
    return RenderTarget_Set(slot, texture);
  }
  if (depth >= kSurfaceStackSize) {
    ReportScriptError("Surface stack is full - ensure surface_reset_target() is called for each surface_set_target().");
    return false;
  }
  SaveEntry(stack[depth]);
  ++depth;
  if (!changes) return true;
  if (!RenderTarget_Push()) {
    --depth;
    ReportScriptError("surface stack is full - ensure surface_reset_target() is called for each surface_set_target().");
    return false;
  }
  if (!RenderTarget_Set(0, texture)) return false;
  Graphics_SetViewport(0, 0, surface->width, surface->height);
  if (NewDataFormat) SetScreenCameraForRect(0.0f, 0.0f, float(surface->width), float(surface->height), 0.0f);
  else Graphics_SetView(0.0f, 0.0f, float(surface->width), float(surface->height), 0.0f);
  slots[0] = id;
  MarkRenderStateDirty();
  return true;
}

bool Surface_ResetTarget() {
  if (depth == 0) {
    ReportScriptError("Unbalanced surface stack. you are trying to pop a surface that has not been set.");
    return false;
  }
  const SurfaceStackEntry& entry = stack[depth - 1];
  bool changed = false;
  for (int32_t slot = kTargetSlots - 1; slot >= 0; --slot) {
    if (slots[slot] != entry.targets[slot]) {
      changed = true;
      break;
    }
  }
  if (changed) {
    if (!HasDevice()) return false;
    Batch_Flush();
    if (!RenderTarget_Pop()) return false;
  }
  --depth;
  std::memcpy(slots, entry.targets, sizeof slots);
  if (ApplicationSurface.drawnInto && depth == 0) Screen_RestoreApplicationSurfaceView();
  else if (changed) RestoreView(entry);
  if (changed) MarkRenderStateDirty();
  return true;
}

int32_t Surface_GetTarget() { return slots[0]; }
int32_t Surface_GetTargetExt(int32_t slot) { return slot >= 0 && slot < kTargetSlots ? slots[slot] : -1; }
int32_t Surface_StackDepth() { return depth; }

// ---------------------------------------------------------------------------
// Drawing

bool Surface_Draw(int32_t id, float x, float y) {
  const Surface* surface = Found(id);
  return surface != nullptr && TexturePage_Draw(surface->pageIndex, x, y);
}

bool Surface_DrawExt(int32_t id, float x, float y, float xScale, float yScale, float angle, uint32_t colour,
                     float alpha) {
  const Surface* surface = Found(id);
  return surface != nullptr && TexturePage_DrawExt(surface->pageIndex, 0, 0, x, y, xScale, yScale,
                                                   angle * kDegreesToRadiansSurface, colour, alpha);
}

bool Surface_DrawStretched(int32_t id, float x, float y, float width, float height, uint32_t colour, float alpha) {
  const Surface* surface = Found(id);
  if (surface == nullptr) return false;
  if (width <= 0 || height <= 0 || surface->width <= 0 || surface->height <= 0) return true;
  return TexturePage_DrawExt(surface->pageIndex, 0, 0, x, y, width / float(surface->width),
                             height / float(surface->height), 0.0f, colour, alpha);
}

bool Surface_DrawPart(int32_t id, float left, float top, float width, float height, float x, float y, float xScale,
                      float yScale, uint32_t colour, float alpha) {
  const Surface* surface = Found(id);
  if (surface == nullptr) {
    ReportRuntimeError("Trying to use non-existing surface.", false);
    return false;
  }
  return TexturePage_DrawPart(surface->pageIndex, left, top, width, height, x, y, xScale, yScale, 0.0f, colour,
                              alpha);
}

bool Surface_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y,
                         float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                         float alpha) {
  const Surface* surface = Found(id);
  return surface != nullptr &&
         TexturePage_DrawGeneral(surface->pageIndex, left, top, width, height, x, y, xScale, yScale,
                                 angle * kDegreesToRadiansSurface, c1, c2, c3, c4, alpha);
}

bool Surface_DrawTiled(int32_t id, float x, float y, float xScale, float yScale, bool hTiled, bool vTiled,
                       float viewX, float viewY, float viewW, float viewH, uint32_t colour, float alpha) {
  const Surface* surface = Found(id);
  return surface != nullptr && TexturePage_DrawTiled(surface->pageIndex, 0, 0, x, y, xScale, yScale, hTiled, vTiled,
                                                     viewX, viewY, viewW, viewH, colour, alpha);
}

bool Surface_Copy(int32_t destination, int32_t x, int32_t y, int32_t source, int32_t sourceX, int32_t sourceY,
                  int32_t width, int32_t height) {
  Texture* to = TextureOf(Found(destination));
  Texture* from = TextureOf(Found(source));
  if (to == nullptr || from == nullptr) return false;
  if (!Surface_SetTarget(0, destination)) return false;
  GPUState_Push();
  GPUState_SetRenderState(eRS_ZEnable, 0);
  // A copy replaces the destination's pixels: blending would mix them with
  // what is there.
  GPUState_SetRenderState(eRS_AlphaBlendEnable, 0);
  Graphics_CopyToTarget(to, x, y, from, sourceX, sourceY, width, height);
  GPUState_Pop();
  Surface_ResetTarget();
  return true;
}

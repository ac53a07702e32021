#include "runtime/Graphics/ScreenView.h"

#include <cmath>
#include <cstring>

#include "runtime/Base/ValueCompare.h"
#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Graphics_API/VertexBatch.h"

namespace {

struct CachedCamera {
  Camera camera;
  int64_t stamp = -1;  // the frame of its last use; -1 = free
};
CachedCamera cameraCache[kCameraCacheSize];

// The batch counts every frame of the run and never goes back, unlike the
// step counter, which a room change resets.
int64_t CurrentFrame() { return int64_t(Batch_GetCounters().frame); }

bool Near(float a, float b) { return std::fabs(double(a) - double(b)) <= ComparisonEpsilon; }

void TakeRect(Camera* camera, float x, float y, float width, float height, float angle) {
  camera->x = x;
  camera->y = y;
  camera->width = width;
  camera->height = height;
  camera->angle = angle;
}

void ShowRectInPerspective(float x, float y, float width, float height, float angle, Camera* camera) {
  TakeRect(camera, x, y, width, height, angle);
  Camera_BuildPerspectiveDefault(camera, x + width / 2.0f, y + height / 2.0f);
  Camera_Apply(camera);
  // A perspective camera's visible part is the rectangle it was asked to
  // show (at its distance the plane z = 0 shows exactly that), not the room.
  const float rect[5] = {x, y, width, height, angle};
  std::memcpy(GraphicsFrontEnd.view, rect, sizeof rect);
  Graphics_SetVisibleRect(x, y, width, height, angle);
}

}  // namespace

const Camera* FindCachedCamera(float x, float y, float width, float height, float angle) {
  for (CachedCamera& entry : cameraCache) {
    if (entry.stamp < 0) continue;
    const Camera& c = entry.camera;
    if (Near(c.height, height) && Near(c.width, width) && Near(c.x, x) && Near(c.y, y) && Near(c.angle, angle)) {
      entry.stamp = CurrentFrame();
      return &entry.camera;
    }
  }
  return nullptr;
}

void CacheCamera(const Camera* camera) {
  if (camera == nullptr) return;
  CachedCamera* chosen = &cameraCache[0];
  for (CachedCamera& entry : cameraCache) {
    if (entry.stamp < 0) {
      chosen = &entry;
      break;
    }
    if (entry.stamp < chosen->stamp) chosen = &entry;
  }
  chosen->camera = *camera;
  chosen->stamp = CurrentFrame();
}

void CameraCache_Clear() {
  for (CachedCamera& entry : cameraCache) entry.stamp = -1;
}

void SetCameraForRect(float x, float y, float width, float height, float angle, Camera* camera) {
  if (camera == nullptr) return;
  if (!Camera_IsOrthographic(camera)) {
    ShowRectInPerspective(x, y, width, height, angle, camera);
    return;
  }
  if (const Camera* cached = FindCachedCamera(x, y, width, height, angle)) {
    Camera_CopyFrom(camera, cached);
    camera->dirty = 0;
    Camera_Apply(camera);
    return;
  }
  TakeRect(camera, x, y, width, height, angle);
  Camera_BuildOrthoDefault(camera, x + width / 2.0f, y + height / 2.0f);
  Camera_Apply(camera);
  CacheCamera(camera);
}

Camera* ScreenCamera() {
  static Camera camera;
  return &camera;
}

void SetScreenCameraForRect(float x, float y, float width, float height, float angle) {
  SetCameraForRect(x, y, width, height, angle, ScreenCamera());
  CameraManager_SetActiveCamera(ScreenCamera());
}

void Screen_RestoreApplicationSurfaceView() {
  const int32_t width = Display.displayWidth, height = Display.displayHeight;
  Graphics_SetViewport(0, 0, width, height);
  Graphics_SetView(0.0f, 0.0f, float(width), float(height), 0.0f);
  MarkRenderStateDirty();
}

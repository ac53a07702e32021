#include "runtime/Graphics/ScreenView.h"

#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GraphicsStartup.h"

namespace {

Camera& TargetCamera() {
  static Camera camera;
  return camera;
}

}  // namespace

void View_SetCameraRect(float x, float y, float width, float height, float angle, Camera* camera) {
  if (camera == nullptr) return;
  camera->x = x;
  camera->y = y;
  camera->width = width;
  camera->height = height;
  camera->angle = angle;
  const float cx = x + width / 2.0f, cy = y + height / 2.0f;
  if (Camera_IsOrthographic(camera)) Camera_BuildOrthoDefault(camera, cx, cy);
  else Camera_BuildPerspectiveDefault(camera, cx, cy);
  Camera_Apply(camera);
}

void View_SetTargetCamera(float x, float y, float width, float height, float angle) {
  Camera& camera = TargetCamera();
  View_SetCameraRect(x, y, width, height, angle, &camera);
  CameraManager_SetActiveCamera(&camera);
}

void Screen_RestoreApplicationSurfaceView() {
  const int32_t width = Display.displayWidth, height = Display.displayHeight;
  Graphics_SetViewport(0, 0, width, height);
  Graphics_SetView(0.0f, 0.0f, float(width), float(height), 0.0f);
  MarkRenderStateDirty();
}

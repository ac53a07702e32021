#include "runtime/Graphics_API/WindowViews.h"

#include <cmath>

#include "runtime/Graphics_API/Camera.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Room/Room.h"

namespace {

constexpr double kViewDegreesToRadians = 3.14159265358979323846 / 180.0;

bool IsRecorded(int32_t view) { return view >= 0 && view < VIEW_TRANSFORM_COUNT && ViewTransforms[view].active; }

int32_t Round(double value) { return int32_t(std::lround(value)); }

// Window point -> application-surface pixels, without any port offset.
struct SurfacePoint {
  double scaleX, scaleY;
  int32_t left, top;
};

SurfacePoint SurfaceScale() {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  Display_GetLetterbox(&left, &top, &right, &bottom);
  const double spanX = double(Display.applicationWidth - 2 * left);
  const double spanY = double(Display.applicationHeight - 2 * top);
  SurfacePoint scale{1.0, 1.0, left, top};
  if (spanX > 0) scale.scaleX = double(ViewMapping.surfaceWidth) / spanX / double(ViewMapping.portScaleX);
  if (spanY > 0) scale.scaleY = double(ViewMapping.surfaceHeight) / spanY / double(ViewMapping.portScaleY);
  return scale;
}

int32_t SurfaceX(const SurfacePoint& s, int32_t windowX) { return int32_t(s.scaleX * double(windowX - s.left)); }
int32_t SurfaceY(const SurfacePoint& s, int32_t windowY) { return int32_t(double(windowY - s.top) * s.scaleY); }

bool CameraToRoom(const ViewTransform& v, int32_t px, int32_t py, int32_t* roomX, int32_t* roomY) {
  float m[16];
  if (!Camera_GetInverseViewProjection(v.cameraId, m)) return false;
  const double nx = 2.0 * px / v.portW - 1.0;
  const double ny = 2.0 * py / v.portH - 1.0;
  *roomX = int32_t(m[0] * nx + m[4] * ny + m[12] + 0.5);
  *roomY = int32_t(m[1] * nx + m[5] * ny + m[13] + 0.5);
  return true;
}

void LegacyViewToRoom(const ViewTransform& v, int32_t px, int32_t py, int32_t* roomX, int32_t* roomY) {
  const double rx = double(px) * v.viewW / v.portW;
  const double ry = double(py) * v.viewH / v.portH;
  if (std::fabs(v.angle) < 0.0001f) {
    *roomX = Round(v.viewX + rx);
    *roomY = Round(v.viewY + ry);
    return;
  }
  const double a = -double(v.angle) * kViewDegreesToRadians;
  const double hw = v.viewW / 2.0, hh = v.viewH / 2.0;
  *roomX = Round(std::cos(a) * (rx - hw) + (v.viewX + hw) + std::sin(a) * (ry - hh));
  *roomY = Round((v.viewY + hh) - std::sin(a) * (rx - hw) + std::cos(a) * (ry - hh));
}

bool Contains(float x, float y, float w, float h, double px, double py) {
  return px >= x && px < x + w && py >= y && py < y + h;
}

// Views 0 to 7 drawn to the screen in the last frame, highest first.
int32_t EligibleViews(int32_t views[VIEW_TRANSFORM_MAPPED]) {
  const CRoom* room = CurrentRoom();
  int32_t count = 0;
  if (room == nullptr) return 0;
  for (int32_t i = VIEW_TRANSFORM_MAPPED - 1; i >= 0; --i) {
    const ViewTransform& v = ViewTransforms[i];
    if (v.active && room->views[i].visible && v.surfaceId == -1) views[count++] = i;
  }
  return count;
}

// The first eligible view (highest number first) that holds the point;
// -1 when none. `mapped` receives the mapping through the last view tried.
int32_t SearchViews(int32_t windowX, int32_t windowY, int32_t* roomX, int32_t* roomY, bool* anyEligible) {
  int32_t views[VIEW_TRANSFORM_MAPPED];
  const int32_t count = EligibleViews(views);
  *anyEligible = count > 0;
  *roomX = windowX;  // kept when no view can map the point
  *roomY = windowY;
  const SurfacePoint scale = SurfaceScale();
  for (int32_t i = 0; i < count; ++i) {
    const ViewTransform& v = ViewTransforms[views[i]];
    View_WindowToRoom(views[i], windowX, windowY, roomX, roomY);
    const bool holds = NewDataFormat ? Contains(v.portX, v.portY, v.portW, v.portH, SurfaceX(scale, windowX),
                                                SurfaceY(scale, windowY))
                                     : Contains(v.viewX, v.viewY, v.viewW, v.viewH, *roomX, *roomY);
    if (holds) return views[i];
  }
  return -1;
}

}  // namespace

ViewTransform ViewTransforms[VIEW_TRANSFORM_COUNT];
int32_t ActiveViewTransforms = 0;
ViewMappingDisplay ViewMapping;

void View_ResetTransforms() {
  for (ViewTransform& v : ViewTransforms) v = ViewTransform{};
  ActiveViewTransforms = 0;
  ViewMapping.surfaceDrawn = true;
}

void View_RecordTransform(int32_t view, float portX, float portY, float portW, float portH, float viewX, float viewY,
                          float viewW, float viewH, float angle, int32_t surfaceId, int32_t cameraId) {
  if (view < 0 || view >= VIEW_TRANSFORM_COUNT) return;
  ViewTransform& v = ViewTransforms[view];
  if (!v.active) ++ActiveViewTransforms;
  v = ViewTransform{1, viewX, viewY, viewW, viewH, portX, portY, portW, portH, angle, surfaceId, cameraId};
}

void View_ClearTransform(int32_t view) {
  if (view < 0 || view >= VIEW_TRANSFORM_COUNT) return;
  if (ViewTransforms[view].active) --ActiveViewTransforms;
  ViewTransforms[view] = ViewTransform{};
}

void Display_GetLetterbox(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  const int32_t dw = Display.displayWidth, dh = Display.displayHeight;
  const int32_t sw = ViewMapping.surfaceWidth, sh = ViewMapping.surfaceHeight;
  *left = 0;
  *top = 0;
  *right = dw;
  *bottom = dh;
  if (!Display.keepAspect || !ViewMapping.surfaceDrawn || sw <= 0 || sh <= 0) return;
  const double aspect = double(sw) / double(sh);
  if (double(dh) > double(dw) / aspect) {
    const int32_t height = int32_t(double(sh) / double(sw) * dw);
    *top = (dh - height) / 2;
    *bottom = *top + height;
  } else {
    const int32_t width = int32_t(double(dh) * aspect);
    *left = (dw - width) / 2;
    *right = *left + width;
  }
}

bool View_WindowToRoom(int32_t view, int32_t windowX, int32_t windowY, int32_t* roomX, int32_t* roomY) {
  if (!IsRecorded(view)) return false;
  const ViewTransform& v = ViewTransforms[view];
  if (v.portW == 0.0f || v.portH == 0.0f) return false;
  const SurfacePoint scale = SurfaceScale();
  const int32_t px = SurfaceX(scale, windowX) - int32_t(v.portX);
  const int32_t py = SurfaceY(scale, windowY) - int32_t(v.portY);
  if (NewDataFormat) return CameraToRoom(v, px, py, roomX, roomY);
  LegacyViewToRoom(v, px, py, roomX, roomY);
  return true;
}

void View_RoomToPort(int32_t view, float roomX, float roomY, int32_t* x, int32_t* y) {
  *x = Round(roomX);
  *y = Round(roomY);
  if (!IsRecorded(view)) return;
  const ViewTransform& v = ViewTransforms[view];
  if (v.viewW == 0.0f || v.viewH == 0.0f) return;
  if (NewDataFormat) {
    float m[16];
    if (!Camera_GetViewProjMat(v.cameraId, m)) return;
    const double cx = roomX * m[0] + roomY * m[4] + m[12];
    const double cy = roomX * m[1] + roomY * m[5] + m[13];
    const double w = roomX * m[3] + roomY * m[7] + m[15];
    if (w == 0.0) return;
    *x = int32_t((cx / w * 0.5 + 0.5) * v.portW + v.portX);
    *y = int32_t((cy / w * 0.5 + 0.5) * v.portH + v.portY);
    return;
  }
  const double ax = (roomX - v.viewX) * v.portW / v.viewW;
  const double ay = (roomY - v.viewY) * v.portH / v.viewH;
  if (std::fabs(v.angle) < 0.01f) {
    *x = Round(v.portX + ax);
    *y = Round(v.portY + ay);
    return;
  }
  const double a = double(v.angle) * kViewDegreesToRadians;
  const double hw = v.portW / 2.0, hh = v.portH / 2.0;
  *x = Round(std::cos(a) * (ax - hw) + (v.portX + hw) + std::sin(a) * (ay - hh));
  *y = Round(hh + v.portY - std::sin(a) * (ax - hw) + std::cos(a) * (ay - hh));
}

void Views_WindowToRoom(int32_t windowX, int32_t windowY, int32_t* roomX, int32_t* roomY) {
  bool anyEligible = false;
  SearchViews(windowX, windowY, roomX, roomY, &anyEligible);
  if (anyEligible) return;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  Display_GetLetterbox(&left, &top, &right, &bottom);
  const CRoom* room = CurrentRoom();
  double scaleX = 1.0, scaleY = 1.0;
  const double spanX = double(Display.applicationWidth - 2 * left);
  const double spanY = double(Display.applicationHeight - 2 * top);
  if (room != nullptr && spanX > 0 && spanY > 0) {
    scaleX = double(room->width) / spanX;
    scaleY = double(room->height) / spanY;
  }
  *roomX = int32_t(double(windowX - left) * scaleX);
  *roomY = int32_t(double(windowY - top) * scaleY);
}

int32_t Views_FindAtWindowPoint(int32_t windowX, int32_t windowY) {
  int32_t roomX = 0, roomY = 0;
  bool anyEligible = false;
  return SearchViews(windowX, windowY, &roomX, &roomY, &anyEligible);
}

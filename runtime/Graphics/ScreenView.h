// The view set-up that drawing into a target needs: a camera made to show a
// rectangle, the runtime's own screen camera (for the pre-draw pass, rooms
// without views and surface targets), the return to the application
// surface's view when the last surface is popped, and the small cache of
// prepared orthographic cameras that spares rebuilding their matrices when
// the same rectangle is set up again (surface targets are set and reset
// many times a frame).
#pragma once

#include <cstdint>

struct Camera;

// Makes the camera show the rectangle rotated by `angle` degrees: an
// orthographic camera takes it as its view (copied from the cache when a
// prepared camera matches, else built and cached); any other gets a look-at
// from the centre and a perspective projection, and the visible rectangle
// becomes the rectangle. Then applied. Nothing without a camera.
void SetCameraForRect(float x, float y, float width, float height, float angle, Camera* camera);
// The same on the screen camera, which is then made the active one.
void SetScreenCameraForRect(float x, float y, float width, float height, float angle);
// The runtime's own camera. It lives outside the camera table so that the
// camera ids the game sees stay those the game made.
Camera* ScreenCamera();
// Viewport and projection of the whole display (y flipped, near 1, far
// 32000) for drawing into the application surface again.
void Screen_RestoreApplicationSurfaceView();

// The camera cache: 16 prepared cameras with the frame of their last use.
inline constexpr int32_t kCameraCacheSize = 16;
// The cached camera whose view x, y, width, height and angle each lie
// within the comparison epsilon of the wanted ones, stamped as used this
// frame; null when none does.
const Camera* FindCachedCamera(float x, float y, float width, float height, float angle);
// Copies the camera into the first free entry, or else over the entry used
// longest ago (the first such on ties), stamped with this frame.
void CacheCamera(const Camera* camera);
// Every entry free again (a new device, tests).
void CameraCache_Clear();

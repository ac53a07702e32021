// The view set-up that drawing into a target needs: a camera made to show a
// rectangle, the runtime's own camera for surface targets, and the return
// to the application surface's view when the last surface is popped.
#pragma once

#include <cstdint>

struct Camera;

// Makes the camera show the rectangle: an orthographic camera takes it as
// its view with an orthographic projection of its size; any other gets a
// look-at from the centre and a perspective projection. Then applied.
void View_SetCameraRect(float x, float y, float width, float height, float angle, Camera* camera);
// The runtime's own camera set to the rectangle and made the active one.
void View_SetTargetCamera(float x, float y, float width, float height, float angle);
// Viewport and projection of the whole display (y flipped, near 1, far
// 32000) for drawing into the application surface again.
void Screen_RestoreApplicationSurfaceView();

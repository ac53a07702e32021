// The mapping of window positions (the mouse) into room coordinates through
// the views drawn in the last frame, and the letterbox in which the
// application surface is shown.
#pragma once

#include <cstdint>

constexpr int32_t VIEW_TRANSFORM_COUNT = 32;
// Only these views are considered when the pointer is mapped into the room.
constexpr int32_t VIEW_TRANSFORM_MAPPED = 8;

// A view as the room drawing drew it in the last frame.
struct ViewTransform {
  uint8_t active = 0;
  float viewX = 0, viewY = 0, viewW = 0, viewH = 0;  // in the room
  float portX = 0, portY = 0, portW = 0, portH = 0;  // in application-surface pixels
  float angle = 0;                                   // degrees
  int32_t surfaceId = -1;                            // -1: drawn to the screen
  int32_t cameraId = -1;
};
extern ViewTransform ViewTransforms[VIEW_TRANSFORM_COUNT];
extern int32_t ActiveViewTransforms;

// What the mapping reads of the application surface, set by the screen
// drawing. The display and application sizes and the keep-aspect setting
// are the device's (Display in DisplayDevice.h).
struct ViewMappingDisplay {
  int32_t surfaceWidth = 0, surfaceHeight = 0;  // the application surface
  bool surfaceDrawn = true;                     // the application surface is drawn this frame
  float portScaleX = 1.0f, portScaleY = 1.0f;
};
extern ViewMappingDisplay ViewMapping;

// Clears every record and the counter.
void View_ResetTransforms();
// Views at or above 32 are ignored.
void View_RecordTransform(int32_t view, float portX, float portY, float portW, float portH, float viewX, float viewY,
                          float viewW, float viewH, float angle, int32_t surfaceId, int32_t cameraId);
void View_ClearTransform(int32_t view);

// The area of the window that shows the application surface, in display
// pixels: centred bars on the two sides the surface's shape leaves free.
void Display_GetLetterbox(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);

// False (outputs untouched) unless the view's record is active with a
// nonzero port size.
bool View_WindowToRoom(int32_t view, int32_t windowX, int32_t windowY, int32_t* roomX, int32_t* roomY);
// The reverse mapping into port pixels; the outputs first receive the
// rounded inputs.
void View_RoomToPort(int32_t view, float roomX, float roomY, int32_t* x, int32_t* y);
// Through the views of the room drawn last, the highest-numbered view that
// holds the point first.
void Views_WindowToRoom(int32_t windowX, int32_t windowY, int32_t* roomX, int32_t* roomY);
// The view holding the window point, -1 when none.
int32_t Views_FindAtWindowPoint(int32_t windowX, int32_t windowY);

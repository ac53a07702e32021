// What the window-to-room mapping needs of the camera manager for data
// files of version 2 and later.
//
// Stand-in until the camera manager arrives: no camera exists, so the
// mapping through a camera does nothing.
#pragma once

#include <cstdint>

// The camera's inverse view-projection matrix (16 floats, row-major, row
// vectors), its matrices rebuilt first when dirty; false when no such
// camera exists.
bool Camera_GetInverseViewProjection(int32_t cameraId, float out[16]);
// The camera's view-projection matrix; false when no such camera exists.
bool Camera_GetViewProjMat(int32_t cameraId, float out[16]);

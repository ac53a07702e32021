#include "runtime/Graphics_API/WindowCameraSeam.h"

bool Camera_GetInverseViewProjection(int32_t, float*) { return false; }

bool Camera_GetViewProjMat(int32_t, float*) { return false; }

#include "runtime/Graphics_API/SurfaceWindowSeam.h"

// The caption lives with the main window (Window.cpp).

bool Surface_SetTarget(int, int) { return false; }

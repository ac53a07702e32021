#include "runtime/Background/BackgroundSeam.h"

bool Background_Exists(int32_t) { return false; }

int32_t Background_GetWidth(int32_t) { return 0; }

int32_t Background_GetHeight(int32_t) { return 0; }

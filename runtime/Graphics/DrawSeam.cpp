#include "runtime/Graphics/DrawSeam.h"

void ResizeWindowToRoom(CRoom*) {}
void GPUState_Reset() {}
void ResetDrawingDefaults() {}
void SetCursorCode(int32_t) {}

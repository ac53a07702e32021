#include "runtime/Graphics/DrawSeam.h"

void DrawScreen() {}
void ResizeWindowToRoom(CRoom*) {}
void GPUState_Reset() {}
void ResetDrawingDefaults() {}
void SetCursorCode(int32_t) {}

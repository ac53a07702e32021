#include "runtime/Main/StartupSeam.h"

// Every entry does nothing until its module arrives; initialisations and
// prepare steps report success.

void EmbeddedImages_SetTable() {}
void ClearPendingPointerEvents() {}
void Display_Reset() {}
void ClearDeferredLists() {}
void Display_ApplyStartupMode() {}
void Display_Step() {}
void VM_Init() {}
int32_t Skeleton_LoadErrorCount() { return 0; }
const char* Skeleton_LastLoadError() { return ""; }
bool GPU_GetTextureFiltering() { return false; }
void GPU_SetTextureFiltering(bool) {}
void* Texture_CreateFromPNG(const uint8_t*, int64_t, int32_t*, int32_t*) { return nullptr; }
void Texture_Free(void*) {}
void* EmbeddedSplashTexture(int32_t*, int32_t*) { return nullptr; }
void DrawTexturedRectangle(void*, float, float, float, float, int32_t, int32_t) {}
void CopyPendingPointerEvents() {}
void TouchGestures_Free() {}
void Sockets_Shutdown() {}
void ScreenDrawState_Free() {}
void VertexFormats_Free() {}
void Profiler_Shutdown() {}

#include "runtime/Main/StartupSeam.h"

// Every entry does nothing until its module arrives; initialisations and
// prepare steps report success. Without the frame loop the running state is
// 0 at once: a started game ends after its first room would have begun.

void EmbeddedImages_SetTable() {}
void ClearPendingPointerEvents() {}
void SetCirclePrecision(int32_t) {}
void Display_Reset() {}
void Particle_Init() {}
void Path_ResetList() {}
void ClearDeferredLists() {}
void RegisterCameraViewBuiltins() {}
void Window_Create(int32_t, int32_t) {}
void Display_ApplyStartupMode() {}
bool GR_D3D_Init(int32_t, int32_t, uint32_t) { return true; }
void Background_InitTextures() {}
void Sprite_InitTextures() {}
void Display_Step() {}
void IO_Init() {}
void Graphics_StartFrame() {}
void Particle_CreateTextures() {}
void VM_Init() {}
int32_t Skeleton_LoadErrorCount() { return 0; }
const char* Skeleton_LastLoadError() { return ""; }
void Window_GetSize(int32_t* width, int32_t* height) {
  *width = 0;
  *height = 0;
}
bool GPU_GetTextureFiltering() { return false; }
void GPU_SetTextureFiltering(bool) {}
void Graphics_BeginFrame() {}
void Graphics_Clear(uint32_t) {}
void Graphics_EndFramePresent() {}
void* Texture_CreateFromPNG(const uint8_t*, int64_t, int32_t*, int32_t*) { return nullptr; }
void Texture_Free(void*) {}
void* EmbeddedSplashTexture(int32_t*, int32_t*) { return nullptr; }
void DrawTexturedRectangle(void*, float, float, float, float, int32_t, int32_t) {}
bool Extension_Prepare() { return true; }
bool TimeLine_Prepare() { return true; }
bool Object_Prepare() { return true; }
bool Room_Prepare() { return true; }
bool Sound_PrepareFirst() { return true; }
bool Sound_PrepareCheck() { return true; }
bool Sound_PrepareLast() { return true; }
void Run_Start() {}
void Audio_PostSystemStatusEvent() {}
int32_t RunnerRunningState() { return 0; }
void CopyPendingPointerEvents() {}
void RunFrame() {}
void FinishGame() {}
void Input_Shutdown() {}
void OldSound_ReleaseHardware() {}
void TouchGestures_Free() {}
void PlatformServices_Shutdown() {}
void Sockets_Shutdown() {}
void StoreClient_Shutdown() {}
void MotionGrids_Free() {}
void Rooms_Free() {}
void CarriedInstances_Free() {}
void ObjectEventLists_Free() {}
void Objects_Free() {}
void ScreenDrawState_Free() {}
void Sprites_Free() {}
void VertexFormats_Free() {}
void Backgrounds_Free() {}
void TexturePages_Free() {}
void Fonts_Free() {}
void CurrentFont_Reset() {}
void PushNotifications_Free() {}
void TimeLines_Free() {}
void OldSound_Shutdown() {}
void Profiler_Shutdown() {}
void GraphicsDevice_Shutdown() {}
void Window_Destroy() {}
void ExtensionLibraries_Free() {}

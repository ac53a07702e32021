// Links of the state manager to the device, the matrices, the lights and
// the textures.
#include "runtime/Graphics_API/StateObjectsLinks.h"

#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/StateObjects.h"

ID3D11Device* StateLink_Device() { return GR_D3D_Device; }
ID3D11DeviceContext* StateLink_Context() { return GR_D3D_Context; }

bool StateLink_CheckResult(HRESULT hr, const char* call, int line, const char* file) {
  return CheckHResult(hr, call, file, line);
}

void StateLink_GetMatrices(Matrix44* world, Matrix44* view, Matrix44* projection) {
  Graphics_GetMatrix(eMatrix_World, world);
  Graphics_GetMatrix(eMatrix_View, view);
  Graphics_GetMatrix(eMatrix_Projection, projection);
}

// The light table lives with the light built-ins (Lights.cpp).

// SEAM: texture binding per stage joins here when the texture module
// lands; until then no stage counts as bound (binding a texture to an empty
// stage marks its sampler dirty through StateManager_MarkDirty).
bool StateLink_TextureBoundAt(int32_t) { return false; }

void StateManager_InstallDisplayHooks() {
  DisplayHooks.markStateDirty = StateManager_MarkAllDirty;
  DisplayHooks.releaseState = StateManager_Release;
}

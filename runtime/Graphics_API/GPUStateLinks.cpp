// Links of the GPU state to the device, the shaders and the textures.
#include "runtime/Graphics_API/GPUStateLinks.h"

#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/Shader.h"

bool GPUStateLink_HasDevice() { return GR_D3D_Device != nullptr; }

void GPUStateLink_ResetShaderBaseTexture() {
  if (Shader* shader = Shader_Current()) shader->baseTextureSlot = 0;
}

// SEAM: texture binding joins here when the texture module lands.
void GPUStateLink_BindNoTexture(int32_t) {}

bool GPUStateLink_DefaultInterpolation() { return Display.defaultInterpolation; }

void GPUStateLink_ReleaseAllTextures() {
  if (DisplayHooks.releaseAllTextures != nullptr) DisplayHooks.releaseAllTextures();
}

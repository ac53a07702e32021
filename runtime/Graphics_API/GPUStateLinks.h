// What the GPU state asks of its neighbours when it restores the 2D
// defaults: whether a device exists, the current shader's base-texture
// slot, texture binding and the display's default interpolation; and the
// 3D-mode switch that gates the depth test.
#pragma once

#include <cstdint>

// The legacy 3D mode (d3d_start / d3d_end); the legacy 3D layer owns it.
extern bool Draw3DMode;

bool GPUStateLink_HasDevice();
// The current shader's base-texture slot back to 0.
void GPUStateLink_ResetShaderBaseTexture();
// Binds no texture (the white texture) at a stage.
void GPUStateLink_BindNoTexture(int32_t stage);
// The display's default interpolation (display flag 0x8).
bool GPUStateLink_DefaultInterpolation();
// Releases the device objects of every texture (draw_texture_flush).
void GPUStateLink_ReleaseAllTextures();

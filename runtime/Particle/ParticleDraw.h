// The drawing of particle systems (by their layer element, by depth in
// older rooms, or on demand) and the 14 built-in shape images, drawn by
// code: white pixels whose alpha carries the shape, 64 x 64, centred.
#pragma once

#include <cstdint>
#include <vector>

// Depth walks of older rooms end at this value.
inline constexpr float kParticleDepthEnd = -100000000.0f;
inline constexpr float kParticleNoDepth = -1e9f;
inline constexpr int32_t kParticleShapeSize = 64;

void ParticleSystem_Draw(int32_t system);
void ParticleSystem_DrawIfAutomatic(int32_t system);
void ParticleSystems_DrawAtDepth(float depth);
float ParticleSystems_MaxDepth();
float ParticleSystems_NextDepthBelow(float depth);

// The 64 x 64 RGBA pixels of built-in shape 0..13 (empty outside).
std::vector<uint8_t> Particle_ShapePixels(int32_t shape);
// Start-up ("Part Create Textures"): the built-in shape textures, made
// again when their pages have gone (a device reset).
void Particle_CreateShapeTextures();
void Particle_FreeShapeTextures();

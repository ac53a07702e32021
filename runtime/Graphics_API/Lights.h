// The eight lights and the ambient colour of 3D drawing, kept twice: the
// table the light built-ins report (draw_light_get) and the state
// manager's store, which feeds the lighting constant buffer of the
// built-in shaders and the light uniforms of game shaders.
#pragma once

#include <cstdint>

inline constexpr int32_t kLightCount = 8;

// What draw_light_get reports of one light.
struct LightTableEntry {
  float enabled;         // 1 or 0
  int32_t isPoint;       // 0 directional, 1 point
  float direction[4];    // the negated unit direction and 1 (directional)
  float pointLight[4];   // x, y, z, range (point)
  float colour[4];       // red, green, blue, alpha in 0..1
};

// The built-ins' view: table entries, the ambient colour as given and the
// last value of the lighting switch.
const LightTableEntry& Light_GetTableEntry(int32_t index);
uint32_t Light_GetAmbientColour();
bool Light_GetLightingEnabled();

// The built-in operations; the index is checked by the callers.
void Light_DefineDirection(int32_t index, float dx, float dy, float dz, uint32_t colour);
void Light_DefinePoint(int32_t index, float x, float y, float z, float range, uint32_t colour);
void Light_Enable(int32_t index, bool on);
void Light_DefineAmbient(uint32_t colour);
// The lighting switch: remembered and handed to the GPU state.
void Light_SetLighting(bool on);

// The state manager's store; each change marks the lights buffer dirty.
// An index above 7 does nothing.
void StateManager_SetDirectionalLight(int32_t index, float x, float y, float z, uint32_t colour);
void StateManager_SetPointLight(int32_t index, float x, float y, float z, float range, uint32_t colour);
void StateManager_EnableLight(int32_t index, bool on);
void StateManager_SetAmbient(uint32_t colour);

// Back to the start-up state (tests, game restart).
void Light_Reset();

// What the state manager asks of its neighbours: the device and its
// immediate context, the failure report, the current transform matrices,
// the light table and texture binding. Kept in one place so the state
// manager's own logic reads only these names.
#pragma once

#include <cstdint>

#include "host/d3d11/Device.h"
#include "runtime/Graphics_API/Matrix.h"

// Null while no device exists.
ID3D11Device* StateLink_Device();
ID3D11DeviceContext* StateLink_Context();
// The one report of a failed device call; answers whether hr failed.
bool StateLink_CheckResult(HRESULT hr, const char* call, int line, const char* file);

// The current world, view and projection matrices.
void StateLink_GetMatrices(Matrix44* world, Matrix44* view, Matrix44* projection);

// One entry of the light table.
struct StateLinkLight {
  bool enabled;
  int32_t kind;  // 0 directional, 1 point
  float position[3];  // or direction
  float range;
  float colour[4];
};
void StateLink_GetAmbient(float colour[4]);
// Light 0..7.
void StateLink_GetLight(int32_t index, StateLinkLight* light);

// Whether a texture is bound at a stage (its sampler matters only then).
bool StateLink_TextureBoundAt(int32_t stage);

// Hands the device set-up the state manager's MarkAllDirty (device created)
// and Release (device lost, shut-down).
void StateManager_InstallDisplayHooks();

#include "runtime/Graphics_API/Lights.h"

#include <cmath>
#include <cstring>

#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/StateObjects.h"
#include "runtime/Graphics_API/StateObjectsLinks.h"

namespace {

constexpr uint32_t kInitialAmbient = 0xFFFFFFFFu;

struct StoredLight {
  float colour[4];
  int32_t kind;
  float position[3];
  float range;
  bool enabled;
};

struct LightState {
  LightTableEntry table[kLightCount];
  uint32_t ambientColour = kInitialAmbient;
  bool lightingEnabled = false;
  StoredLight store[kLightCount];
  float storeAmbient[4];
};
LightState lights;

float Channel(uint32_t colour, int shift) { return float((colour >> shift) & 0xFF) / 255.0f; }

void ChannelsOf(uint32_t colour, float out[4]) {
  out[0] = Channel(colour, 0);
  out[1] = Channel(colour, 8);
  out[2] = Channel(colour, 16);
  out[3] = 1.0f;
}

bool ValidIndex(int32_t index) { return index >= 0 && index < kLightCount; }

StoredLight* StoredAt(int32_t index) { return ValidIndex(index) ? &lights.store[index] : nullptr; }

void MarkLightsDirty() { StateManager_MarkDirty(eSMDirty_Lights); }

}  // namespace

const LightTableEntry& Light_GetTableEntry(int32_t index) { return lights.table[index]; }
uint32_t Light_GetAmbientColour() { return lights.ambientColour; }
bool Light_GetLightingEnabled() { return lights.lightingEnabled; }

void Light_DefineDirection(int32_t index, float dx, float dy, float dz, uint32_t colour) {
  // A zero vector is not refused: its direction becomes non-finite, as the
  // caller asked for no direction at all.
  const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
  const float ux = dx / length, uy = dy / length, uz = dz / length;
  LightTableEntry& entry = lights.table[index];
  const float direction[4] = {-ux, -uy, -uz, 1.0f};
  std::memcpy(entry.direction, direction, sizeof(direction));
  std::memset(entry.pointLight, 0, sizeof(entry.pointLight));
  entry.isPoint = 0;
  ChannelsOf(colour, entry.colour);
  StateManager_SetDirectionalLight(index, ux, uy, uz, colour | 0xFF000000u);
}

void Light_DefinePoint(int32_t index, float x, float y, float z, float range, uint32_t colour) {
  LightTableEntry& entry = lights.table[index];
  std::memset(entry.direction, 0, sizeof(entry.direction));
  const float point[4] = {x, y, z, range};
  std::memcpy(entry.pointLight, point, sizeof(point));
  entry.isPoint = 1;
  ChannelsOf(colour, entry.colour);
  StateManager_SetPointLight(index, x, y, z, range, colour | 0xFF000000u);
}

void Light_Enable(int32_t index, bool on) {
  lights.table[index].enabled = on ? 1.0f : 0.0f;
  StateManager_EnableLight(index, on);
}

void Light_DefineAmbient(uint32_t colour) {
  lights.ambientColour = colour;
  StateManager_SetAmbient(colour);
}

void Light_SetLighting(bool on) {
  lights.lightingEnabled = on;
  GPUState_SetLighting(on);
}

// ---------------------------------------------------------------------------
// The state manager's store

void StateManager_SetDirectionalLight(int32_t index, float x, float y, float z, uint32_t colour) {
  StoredLight* light = StoredAt(index);
  if (light == nullptr) return;
  ChannelsOf(colour, light->colour);
  light->kind = 0;
  light->position[0] = x, light->position[1] = y, light->position[2] = z;
  MarkLightsDirty();
}

void StateManager_SetPointLight(int32_t index, float x, float y, float z, float range, uint32_t colour) {
  StoredLight* light = StoredAt(index);
  if (light == nullptr) return;
  ChannelsOf(colour, light->colour);
  light->kind = 1;
  light->position[0] = x, light->position[1] = y, light->position[2] = z;
  light->range = range;
  MarkLightsDirty();
}

void StateManager_EnableLight(int32_t index, bool on) {
  StoredLight* light = StoredAt(index);
  if (light == nullptr) return;
  light->enabled = on;
  MarkLightsDirty();
}

void StateManager_SetAmbient(uint32_t colour) {
  ChannelsOf(colour, lights.storeAmbient);
  MarkLightsDirty();
}

void Light_Reset() {
  lights = LightState{};
  MarkLightsDirty();
}

// ---------------------------------------------------------------------------
// Readers: the lighting constant buffer and the game shaders' uniforms

void StateLink_GetAmbient(float colour[4]) { std::memcpy(colour, lights.storeAmbient, sizeof(lights.storeAmbient)); }

void StateLink_GetLight(int32_t index, StateLinkLight* light) {
  *light = StateLinkLight{};
  const StoredLight* stored = StoredAt(index);
  if (stored == nullptr) return;
  light->enabled = stored->enabled;
  light->kind = stored->kind;
  std::memcpy(light->position, stored->position, sizeof(light->position));
  light->range = stored->range;
  std::memcpy(light->colour, stored->colour, sizeof(light->colour));
}

void Shader_GetLights(ShaderLights* out) {
  std::memcpy(out->ambient, lights.storeAmbient, sizeof(out->ambient));
  for (int32_t i = 0; i < kLightCount; ++i) {
    const LightTableEntry& entry = lights.table[i];
    for (int c = 0; c < 4; ++c) {
      out->direction[4 * i + c] = entry.direction[c];
      out->colour[4 * i + c] = entry.colour[c] * entry.enabled;
      out->posRange[4 * i + c] = entry.pointLight[c];
    }
  }
}

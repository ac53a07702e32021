#include "runtime/Graphics_API/GPUState.h"

#include <cstring>

#include "runtime/Buffer/Buffer.h"
#include "runtime/Graphics_API/GPUStateLinks.h"
#include "runtime/Graphics_API/StateObjects.h"
#include "runtime/Graphics_API/StateObjectsLinks.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Support/Console.h"

GPUStateRecord GPUState;
GPUFrontEndRecord GPUFrontEnd;

namespace {

constexpr uint32_t kDefaultRenderStates[kRenderStateCount] = {
    0,           // 0
    0,           // 1 depth test
    3,           // 2 fill mode solid
    2,           // 3 smooth shading
    1,           // 4 depth write
    0,           // 5 alpha test
    5,           // 6 source alpha
    6,           // 7 inverse source alpha
    0,           // 8 no culling
    4,           // 9 less or equal
    0,           // 10 alpha reference
    5,           // 11 greater
    1,           // 12 blending on
    0,           // 13 fog off
    0,           // 14
    0,           // 15 fog colour
    1,           // 16 fog mode
    0,           // 17 fog start 0.0
    0x3F800000,  // 18 fog end 1.0
    0,           // 19
    0,           // 20
    0,           // 21 lighting
    0,           // 22
    3,           // 23
    15,          // 24 colour writes rgba
    0,           // 25 stencil off
    1,           // 26 keep
    1,           // 27 keep
    1,           // 28 keep
    8,           // 29 always
    0,           // 30 stencil reference
    0xFFFFFFFF,  // 31 read mask
    0xFFFFFFFF,  // 32 write mask
    0,           // 33 separate alpha off
    5,           // 34 source alpha
    6,           // 35 inverse source alpha
};

constexpr uint32_t kDefaultSamplerStates[kSamplerStatesPerStage] = {
    1,           // magnification linear
    1,           // minification linear
    0,           // address u wrap
    0,           // address v wrap
    1,           // mip linear
    0,           // minimum level 0.0
    0x41800000,  // maximum level 16.0
    0,           // bias 0.0
    16,          // anisotropy
    2,           // mipmaps for textures marked for them
};

bool SamplerDirtyBit(int32_t bit) { return (GPUState.samplerDirty[bit >> 6] >> (bit & 63)) & 1; }

void SetSamplerDirtyBit(int32_t bit, bool dirty) {
  const uint64_t mask = uint64_t{1} << (bit & 63);
  if (dirty) {
    GPUState.samplerDirty[bit >> 6] |= mask;
  } else {
    GPUState.samplerDirty[bit >> 6] &= ~mask;
  }
}

void RecomputePendingChange() {
  GPUState.pendingChange = (GPUState.renderDirty | GPUState.samplerDirty[0] | GPUState.samplerDirty[1]) != 0;
}

// Numbered sampler state stage * 10 + n.
void SetSamplerStateByNumber(int32_t number, uint32_t value) {
  if (value == GPUState.pendingSampler[number]) return;
  SetSamplerDirtyBit(number, value != GPUState.appliedSampler[number]);
  GPUState.pendingSampler[number] = value;
  RecomputePendingChange();
}


}  // namespace

uint32_t FloatBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float BitsToFloat(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void GPUState_Init() {
  for (int32_t stage = 0; stage < kSamplerStageCount; ++stage) {
    GPUFrontEnd.interpolation[stage] = true;
    GPUFrontEnd.repeat[stage] = false;
  }
  GPUFrontEnd.perspective = true;
  GPUFrontEnd.hidden = true;
  GPUFrontEnd.fogEnable = false;
  GPUFrontEnd.fogColour = 0;
  GPUFrontEnd.fogStart = 0.0f;
  GPUFrontEnd.fogEnd = 1.0f;

  std::memcpy(GPUState.appliedRender, kDefaultRenderStates, sizeof kDefaultRenderStates);
  std::memcpy(GPUState.pendingRender, kDefaultRenderStates, sizeof kDefaultRenderStates);
  for (int32_t stage = 0; stage < kSamplerStageCount; ++stage) {
    uint32_t* applied = &GPUState.appliedSampler[stage * kSamplerStatesPerStage];
    uint32_t* pending = &GPUState.pendingSampler[stage * kSamplerStatesPerStage];
    std::memcpy(applied, kDefaultSamplerStates, sizeof kDefaultSamplerStates);
    std::memcpy(pending, kDefaultSamplerStates, sizeof kDefaultSamplerStates);
  }
  // Everything dirty: the first commit sends every state.
  GPUState.renderDirty = ~uint64_t{0};
  GPUState.samplerDirty[0] = GPUState.samplerDirty[1] = ~uint64_t{0};
  GPUState.pendingChange = 1;
  // A pop with nothing pushed falls back on entry 0: holding the defaults
  // there keeps such a pop from zeroing every state (no colour writes, zero
  // blend factors), which would leave the game drawing nothing.
  for (uint32_t* entry : GPUState.stack) {
    std::memcpy(entry, GPUState.pendingRender, sizeof GPUState.pendingRender);
    std::memcpy(entry + kRenderStateCount, GPUState.pendingSampler, sizeof GPUState.pendingSampler);
  }
  GPUState.stackDepth = 0;
  StateManager_InstallDisplayHooks();
}

void GPUState_SetRenderState(int32_t index, uint32_t value) {
  if (index < 0 || index >= kRenderStateCount) return;
  if (value == GPUState.pendingRender[index]) return;
  const uint64_t bit = uint64_t{1} << index;
  if (value == GPUState.appliedRender[index]) {
    GPUState.renderDirty &= ~bit;
  } else {
    GPUState.renderDirty |= bit;
  }
  GPUState.pendingRender[index] = value;
  RecomputePendingChange();
}

void GPUState_SetSamplerState(int32_t stage, int32_t n, uint32_t value) {
  if (stage < 0 || stage >= kSamplerStageCount || n < 0 || n >= kSamplerStatesPerStage) return;
  SetSamplerStateByNumber(stage * kSamplerStatesPerStage + n, value);
}

uint32_t GPUState_GetRenderState(int32_t index) {
  if (index < 0 || index >= kRenderStateCount) return 0;
  return GPUState.pendingRender[index];
}

uint32_t GPUState_GetSamplerState(int32_t stage, int32_t n) {
  if (stage < 0 || stage >= kSamplerStageCount || n < 0 || n >= kSamplerStatesPerStage) return 0;
  return GPUState.pendingSampler[stage * kSamplerStatesPerStage + n];
}

uint32_t GPUState_GetAppliedSamplerState(int32_t stage, int32_t n) {
  if (stage < 0 || stage >= kSamplerStageCount || n < 0 || n >= kSamplerStatesPerStage) return 0;
  return GPUState.appliedSampler[stage * kSamplerStatesPerStage + n];
}

void GPUState_Commit() {
  if (GPUState.renderDirty != 0) {
    for (int32_t i = 0; i < kRenderStateCount; ++i) {
      if (!((GPUState.renderDirty >> i) & 1)) continue;
      StateManager_SetRenderState(i, GPUState.pendingRender[i]);
      GPUState.appliedRender[i] = GPUState.pendingRender[i];
    }
    GPUState.renderDirty = 0;
  }
  if ((GPUState.samplerDirty[0] | GPUState.samplerDirty[1]) != 0) {
    for (int32_t i = 0; i < kSamplerStateCount; ++i) {
      if (!SamplerDirtyBit(i)) continue;
      StateManager_SetSamplerState(i / kSamplerStatesPerStage, i % kSamplerStatesPerStage, GPUState.pendingSampler[i]);
      GPUState.appliedSampler[i] = GPUState.pendingSampler[i];
    }
    GPUState.samplerDirty[0] = GPUState.samplerDirty[1] = 0;
  }
  GPUState.pendingChange = 0;
}

void GPUState_CommitAll() {
  GPUState.renderDirty |= (uint64_t{1} << kRenderStateCount) - 1;
  for (int32_t n = 0; n < kSamplerStatesPerStage; ++n) SetSamplerDirtyBit(n, true);
  GPUState_Commit();
}

void GPUState_Push() {
  if (GPUState.stackDepth >= kGPUStateStackSize) {
    DebugConsole->Output("GPU state stack has run out of space\n");
    return;
  }
  uint32_t* entry = GPUState.stack[GPUState.stackDepth];
  std::memcpy(entry, GPUState.pendingRender, sizeof GPUState.pendingRender);
  std::memcpy(entry + kRenderStateCount, GPUState.pendingSampler, sizeof GPUState.pendingSampler);
  ++GPUState.stackDepth;
}

void GPUState_Pop() {
  if (GPUState.stackDepth == 0) {
    DebugConsole->Output("Attempting to drop below bottom of GPU state stack\n");
  } else {
    --GPUState.stackDepth;
  }
  const uint32_t* entry = GPUState.stack[GPUState.stackDepth];
  for (int32_t i = 0; i < kRenderStateCount; ++i) GPUState_SetRenderState(i, entry[i]);
  for (int32_t i = 0; i < kSamplerStateCount; ++i) SetSamplerStateByNumber(i, entry[kRenderStateCount + i]);
}

int32_t GPUState_WriteRenderStates(IBuffer* buffer) {
  constexpr int32_t kWritten = kRenderStateCount - 1;
  uint8_t bytes[kWritten * 4];
  for (int32_t i = 0; i < kWritten; ++i) {
    const uint32_t value = GPUState.pendingRender[i + 1];
    for (int32_t b = 0; b < 4; ++b) bytes[i * 4 + b] = uint8_t(value >> (8 * b));
  }
  IBuffer_WriteBytes(buffer, bytes, 1, sizeof bytes);
  return kWritten;
}

void GPUState_SetDefaults2D() {
  if (!GPUStateLink_HasDevice()) return;
  GPUStateLink_ResetShaderBaseTexture();
  StateManager_MarkAllDirty();

  GPUState_SetRenderState(eRS_AlphaBlendEnable, 1);
  GPUState_SetRenderState(eRS_ZEnable, (Draw3DMode && GPUFrontEnd.hidden) ? 1 : 0);
  GPUState_SetFog(GPUFrontEnd.fogEnable, GPUFrontEnd.fogColour, int16_t(GPUFrontEnd.fogStart),
                  int16_t(GPUFrontEnd.fogEnd));

  GPUStateLink_BindNoTexture(0);
  GPUState_SetTexFilter(GPUStateLink_DefaultInterpolation());
  Batch_Flush();
  GPUState_SetTexRepeat(GPUFrontEnd.repeat[0]);
  GPUState_CommitAll();
}

// ---------------------------------------------------------------------------
// Setters of the drawing front end

void GPUState_SetBlendMode(int32_t mode) {
  uint32_t src = eBlend_SrcAlpha, dest = eBlend_InvSrcAlpha;
  switch (mode) {
    case 1:  // add
      dest = eBlend_One;
      break;
    case 2:  // max
      dest = eBlend_InvSrcColour;
      break;
    case 3:  // subtract
      src = eBlend_Zero;
      dest = eBlend_InvSrcColour;
      break;
    default:
      break;
  }
  GPUState_SetBlendModeExt(src, dest);
}

void GPUState_SetBlendModeExt(uint32_t src, uint32_t dest) {
  GPUState_SetRenderState(eRS_SrcBlend, src);
  GPUState_SetRenderState(eRS_SrcBlendAlpha, src);
  GPUState_SetRenderState(eRS_DestBlend, dest);
  GPUState_SetRenderState(eRS_DestBlendAlpha, dest);
}

void GPUState_SetColourWriteEnable(bool red, bool green, bool blue, bool alpha) {
  GPUState_SetRenderState(eRS_ColourWriteEnable,
                          uint32_t(red) | uint32_t(green) << 1 | uint32_t(blue) << 2 | uint32_t(alpha) << 3);
}

void Graphics_SetAlphaTestEnable(bool enable) {
  if (GPUStateLink_HasDevice()) GPUState_SetRenderState(eRS_AlphaTestEnable, enable);
}

void Graphics_SetAlphaTestRef(uint32_t value) { GPUState_SetRenderState(eRS_AlphaRef, value); }
bool Graphics_GetAlphaTestEnable() { return GPUState.pendingRender[eRS_AlphaTestEnable] != 0; }
uint32_t Graphics_GetAlphaTestRef() { return GPUState.pendingRender[eRS_AlphaRef]; }

void GPUState_SetCulling(bool enable) { GPUState_SetRenderState(eRS_CullMode, enable ? 2 : 0); }
void GPUState_SetShading(bool smooth) { GPUState_SetRenderState(eRS_ShadeMode, smooth ? 2 : 1); }
void GPUState_SetZWriteEnable(bool enable) { GPUState_SetRenderState(eRS_ZWriteEnable, enable); }

void GPUState_SetHidden(bool enable) {
  GPUFrontEnd.hidden = enable;
  GPUState_SetRenderState(eRS_ZEnable, (Draw3DMode && enable) ? 1 : 0);
}

void GPUState_SetLighting(bool enable) { GPUState_SetRenderState(eRS_Lighting, enable); }

void GPUState_SetFog(bool enable, uint32_t colour, int16_t start, int16_t end) {
  const uint32_t opaque = colour | 0xFF000000u;
  GPUFrontEnd.fogEnable = enable;
  GPUFrontEnd.fogColour = opaque;
  GPUFrontEnd.fogStart = float(start);
  GPUFrontEnd.fogEnd = float(end);
  if (!enable) {
    GPUState_SetRenderState(eRS_FogEnable, 0);
    return;
  }
  GPUState_SetRenderState(eRS_FogEnable, 1);
  GPUState_SetRenderState(eRS_FogMode, 3);
  GPUState_SetRenderState(eRS_FogColour, opaque);
  GPUState_SetRenderState(eRS_FogStart, FloatBits(float(start)));
  GPUState_SetRenderState(eRS_FogEnd, FloatBits(float(end)));
}

void GPUState_SetTexFilter(bool linear) {
  for (int32_t stage = 0; stage < kSamplerStageCount; ++stage) GPUState_SetTexFilterStage(stage, linear);
}

void GPUState_SetTexFilterStage(int32_t stage, bool linear) {
  if (stage < 0 || stage >= kSamplerStageCount) return;
  GPUFrontEnd.interpolation[stage] = linear;
  GPUState_SetSamplerState(stage, eSS_MagFilter, linear);
  GPUState_SetSamplerState(stage, eSS_MinFilter, linear);
}

void GPUState_SetTexRepeat(bool repeat) {
  for (int32_t stage = 0; stage < kSamplerStageCount; ++stage) GPUState_SetTexRepeatStage(stage, repeat);
}

void GPUState_SetTexRepeatStage(int32_t stage, bool repeat) {
  if (stage < 0 || stage >= kSamplerStageCount) return;
  GPUFrontEnd.repeat[stage] = repeat;
  GPUState_SetSamplerState(stage, eSS_AddressU, repeat ? 0 : 1);
  GPUState_SetSamplerState(stage, eSS_AddressV, repeat ? 0 : 1);
}

bool Graphics_GetInterpolation() { return GPUFrontEnd.interpolation[0]; }
bool Graphics_GetTexRepeat() { return GPUFrontEnd.repeat[0]; }

// The process-wide GPU state: every render and sampler setting that drawing
// code changes, held as numbered 32-bit words.
//
// Each setting keeps the value last sent to the state manager (applied) and
// the value asked for since (pending); dirty masks mark the pending values
// that differ. Nothing reaches the device until the vertex batch flushes
// and calls GPUState_Commit; since the batch refuses to append while a
// change is pending, a change never affects vertices queued before it.
#pragma once

#include <cstdint>

class IBuffer;

inline constexpr int kRenderStateCount = 36;
inline constexpr int kSamplerStageCount = 8;
inline constexpr int kSamplerStatesPerStage = 10;
inline constexpr int kSamplerStateCount = kSamplerStageCount * kSamplerStatesPerStage;
inline constexpr int kGPUStateStackSize = 32;
inline constexpr int kGPUStateWords = kRenderStateCount + kSamplerStateCount;

// Render states by number (gaps have no meaning and nothing reads them).
enum RenderStateIndex : int32_t {
  eRS_ZEnable = 1,
  eRS_FillMode = 2,
  eRS_ShadeMode = 3,
  eRS_ZWriteEnable = 4,
  eRS_AlphaTestEnable = 5,
  eRS_SrcBlend = 6,
  eRS_DestBlend = 7,
  eRS_CullMode = 8,
  eRS_ZFunc = 9,
  eRS_AlphaRef = 10,
  eRS_AlphaFunc = 11,
  eRS_AlphaBlendEnable = 12,
  eRS_FogEnable = 13,
  eRS_FogColour = 15,
  eRS_FogMode = 16,
  eRS_FogStart = 17,  // float bits
  eRS_FogEnd = 18,    // float bits
  eRS_Lighting = 21,
  eRS_ColourWriteEnable = 24,
  eRS_StencilEnable = 25,
  eRS_StencilFail = 26,
  eRS_StencilZFail = 27,
  eRS_StencilPass = 28,
  eRS_StencilFunc = 29,
  eRS_StencilRef = 30,
  eRS_StencilReadMask = 31,
  eRS_StencilWriteMask = 32,
  eRS_SeparateAlphaBlendEnable = 33,
  eRS_SrcBlendAlpha = 34,
  eRS_DestBlendAlpha = 35,
};

// Sampler states of one stage.
enum SamplerStateIndex : int32_t {
  eSS_MagFilter = 0,
  eSS_MinFilter = 1,
  eSS_AddressU = 2,   // 0 wrap, non-zero clamp
  eSS_AddressV = 3,
  eSS_MipFilter = 4,  // 0 point, 1 linear, 2 anisotropic
  eSS_MinMip = 5,     // float bits
  eSS_MaxMip = 6,     // float bits
  eSS_MipBias = 7,    // float bits
  eSS_MaxAniso = 8,
  eSS_MipEnable = 9,  // 0 off, 1 on, 2 textures marked for mipmaps; read by texture binding
};

// Blend factors (the device's numbers, and the script constants').
enum BlendFactor : int32_t {
  eBlend_Zero = 1,
  eBlend_One = 2,
  eBlend_SrcColour = 3,
  eBlend_InvSrcColour = 4,
  eBlend_SrcAlpha = 5,
  eBlend_InvSrcAlpha = 6,
  eBlend_DestAlpha = 7,
  eBlend_InvDestAlpha = 8,
  eBlend_DestColour = 9,
  eBlend_InvDestColour = 10,
  eBlend_SrcAlphaSat = 11,
  eBlend_BlendFactor = 14,
  eBlend_InvBlendFactor = 15,
};

struct GPUStateRecord {
  uint64_t renderDirty;
  uint64_t samplerDirty[2];  // bit stage * 10 + n across the two words
  uint32_t appliedRender[kRenderStateCount];
  uint32_t appliedSampler[kSamplerStateCount];
  uint32_t pendingRender[kRenderStateCount];
  uint32_t pendingSampler[kSamplerStateCount];
  // Non-zero while a dirty mask has a bit set; the vertex batch tests it.
  int32_t pendingChange;
  // Each entry: the pending render states followed by the pending sampler states.
  uint32_t stack[kGPUStateStackSize][kGPUStateWords];
  int32_t stackDepth;
};
extern GPUStateRecord GPUState;

// Settings of the drawing front end, kept beside the state to rebuild it
// after a display reset.
struct GPUFrontEndRecord {
  bool interpolation[kSamplerStageCount];
  bool repeat[kSamplerStageCount];
  bool perspective;
  bool hidden;
  bool fogEnable;
  uint32_t fogColour;
  float fogStart;
  float fogEnd;
};
extern GPUFrontEndRecord GPUFrontEnd;

inline bool GPUState_HasPendingChanges() { return GPUState.pendingChange != 0; }

// Float values travel as their bit patterns.
uint32_t FloatBits(float value);
float BitsToFloat(uint32_t bits);

void GPUState_Init();

void GPUState_SetRenderState(int32_t index, uint32_t value);
void GPUState_SetSamplerState(int32_t stage, int32_t n, uint32_t value);
// Pending values; 0 out of range.
uint32_t GPUState_GetRenderState(int32_t index);
uint32_t GPUState_GetSamplerState(int32_t stage, int32_t n);
uint32_t GPUState_GetAppliedSamplerState(int32_t stage, int32_t n);

// Hands every dirty value to the state manager (only Batch_Flush calls it).
void GPUState_Commit();
// Marks every render state and stage 0's sampler states dirty and commits.
void GPUState_CommitAll();

void GPUState_Push();
void GPUState_Pop();

// The pending render states 1..35 as little-endian words, for the debugger
// link; answers 35.
int32_t GPUState_WriteRenderStates(IBuffer* buffer);

// The state every display reset and the start-up begin with.
void GPUState_SetDefaults2D();

// Setters that translate drawing calls into states.
void GPUState_SetBlendMode(int32_t mode);
void GPUState_SetBlendModeExt(uint32_t src, uint32_t dest);
void GPUState_SetColourWriteEnable(bool red, bool green, bool blue, bool alpha);
void Graphics_SetAlphaTestEnable(bool enable);
void Graphics_SetAlphaTestRef(uint32_t value);
bool Graphics_GetAlphaTestEnable();
uint32_t Graphics_GetAlphaTestRef();
void GPUState_SetCulling(bool enable);
void GPUState_SetShading(bool smooth);
void GPUState_SetZWriteEnable(bool enable);
void GPUState_SetHidden(bool enable);
void GPUState_SetLighting(bool enable);
// start and end arrive as 16-bit signed integers.
void GPUState_SetFog(bool enable, uint32_t colour, int16_t start, int16_t end);
void GPUState_SetTexFilter(bool linear);
void GPUState_SetTexFilterStage(int32_t stage, bool linear);
void GPUState_SetTexRepeat(bool repeat);
void GPUState_SetTexRepeatStage(int32_t stage, bool repeat);
bool Graphics_GetInterpolation();
bool Graphics_GetTexRepeat();

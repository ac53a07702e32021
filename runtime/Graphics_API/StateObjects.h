// The state manager: turns the numbered GPU states into the device's
// immutable state objects and the constant buffers of the built-in shaders.
//
// Committed render and sampler states land in a value block, each marking
// the group it belongs to dirty; before a draw, StateManager_Apply creates
// new objects and uploads buffers for exactly the dirty groups and binds
// them. One object per group is kept and replaced whenever the group is
// dirty; earlier objects are not cached.
#pragma once

#include <cstdint>

#include "host/d3d11/Device.h"

// Dirty groups.
enum StateManagerDirty : uint32_t {
  eSMDirty_Matrices = 0x1,
  eSMDirty_Blend = 0x2,
  eSMDirty_DepthStencil = 0x4,
  eSMDirty_Rasterizer = 0x8,
  eSMDirty_Sampler0 = 0x10,  // << stage, up to 0x800
  eSMDirty_Samplers = 0xFF0,
  eSMDirty_PixelMaterial = 0x1000,
  eSMDirty_VertexMaterial = 0x2000,
  eSMDirty_Lights = 0x4000,
  // Everything but the matrix and lights buffers.
  eSMDirty_AllButMatricesAndLights = 0x3FFE,
  // The constant buffers only the built-in shaders read.
  eSMDirty_BuiltinConstants = 0x7001,
};

// The values the state objects and buffers are built from; saved and
// restored as a whole.
struct StateManagerValues {
  uint32_t srcBlend;
  uint32_t destBlend;
  uint32_t srcBlendAlpha;
  uint32_t destBlendAlpha;
  uint32_t colourWriteMask;
  bool blendEnable;
  bool depthEnable;
  uint32_t depthFunc;
  bool depthWrite;
  bool lightingEnable;
  uint32_t cullMode;
  uint32_t fillMode;
  uint32_t magFilter[8];
  uint32_t minFilter[8];
  uint32_t mipFilter[8];
  uint32_t addressU[8];
  uint32_t addressV[8];
  float minLod[8];
  float maxLod[8];
  float lodBias[8];
  uint32_t maxAnisotropy[8];
  bool alphaTestEnable;
  uint32_t alphaRef;
  bool fogEnable;
  uint32_t fogColour;
  float fogStart;
  float fogEnd;
  bool stencilEnable;
  uint32_t stencilRef;
  uint32_t stencilReadMask;
  uint32_t stencilWriteMask;
  uint32_t stencilFunc;
  uint32_t stencilFail;
  uint32_t stencilDepthFail;
  uint32_t stencilPass;
};

struct StateManagerRecord {
  uint32_t dirty;
  ID3D11BlendState* blendState;
  ID3D11RasterizerState* rasterizerState;
  ID3D11DepthStencilState* depthStencilState;
  ID3D11SamplerState* samplerStates[8];
  ID3D11Buffer* matrixBuffer;          // vertex slot 0, 192 bytes
  ID3D11Buffer* lightsBuffer;          // vertex slot 2, 528 bytes
  ID3D11Buffer* pixelMaterialBuffer;   // pixel slot 0, 32 bytes
  ID3D11Buffer* vertexMaterialBuffer;  // vertex slot 1, 16 bytes
  StateManagerValues values;
  StateManagerValues saved;
};
extern StateManagerRecord StateManager;

inline constexpr uint32_t kMatrixBufferBytes = 192;
inline constexpr uint32_t kLightsBufferBytes = 528;
inline constexpr uint32_t kPixelMaterialBytes = 32;
inline constexpr uint32_t kVertexMaterialBytes = 16;

void StateManager_SetRenderState(int32_t index, uint32_t value);
void StateManager_SetSamplerState(int32_t stage, int32_t n, uint32_t value);
// Before every draw; builtIn when one of the built-in shader pairs draws.
void StateManager_Apply(bool builtIn);
void StateManager_MarkAllDirty();
void StateManager_Save();
void StateManager_Restore();
void StateManager_Release();
void StateManager_MarkDirty(uint32_t bits);
// The lighting value, which picks the lit or unlit built-in 3D pair.
inline bool StateManager_LightingEnabled() { return StateManager.values.lightingEnable; }

void StateManager_CreateBlendState();
void StateManager_CreateDepthStencilState();
void StateManager_CreateRasterizerState();
// Creates the sampler state of every stage whose bit is set in `stages`
// (bit 0 = stage 0); answers the highest stage created, -1 for none.
int32_t StateManager_CreateSamplerStates(uint32_t stages);

// The descriptions and buffer contents built from a value block.
D3D11_BLEND BlendColourFactor(uint32_t value);
D3D11_BLEND BlendAlphaFactor(uint32_t value);
D3D11_COMPARISON_FUNC ComparisonFunc(uint32_t value);
D3D11_STENCIL_OP StencilOp(uint32_t value);
void StateManager_DescribeBlend(const StateManagerValues& values, D3D11_BLEND_DESC* desc);
void StateManager_DescribeDepthStencil(const StateManagerValues& values, D3D11_DEPTH_STENCIL_DESC* desc);
void StateManager_DescribeRasterizer(const StateManagerValues& values, D3D11_RASTERIZER_DESC* desc);
void StateManager_DescribeSampler(const StateManagerValues& values, int32_t stage, bool featureLevel9,
                                  D3D11_SAMPLER_DESC* desc);
void StateManager_FillPixelMaterial(const StateManagerValues& values, uint8_t out[kPixelMaterialBytes]);
void StateManager_FillVertexMaterial(const StateManagerValues& values, uint8_t out[kVertexMaterialBytes]);
// Ambient colour, eight directional and eight point-light records from the
// light table; records without an enabled light of their kind hold
// direction (0, 1, 0), range 1 and a zero colour.
void StateManager_FillLights(uint8_t out[kLightsBufferBytes]);

#include "runtime/Graphics_API/StateObjects.h"

#include <cstring>

#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/StateObjectsLinks.h"
#include "runtime/Main/RunnerGlobals.h"

namespace {

constexpr const char* kSourceFile = "StateManagerM";

StateManagerValues InitialValues() {
  StateManagerValues v{};
  v.srcBlend = v.srcBlendAlpha = eBlend_One;
  v.destBlend = v.destBlendAlpha = eBlend_Zero;
  v.colourWriteMask = 0xF;
  v.depthEnable = true;
  v.depthFunc = 4;
  v.depthWrite = true;
  v.lightingEnable = true;
  v.fillMode = 3;
  for (int stage = 0; stage < 8; ++stage) {
    v.magFilter[stage] = v.minFilter[stage] = v.mipFilter[stage] = 1;
    v.maxLod[stage] = 16.0f;
    v.maxAnisotropy[stage] = 16;
  }
  v.fogEnd = 1.0f;
  v.stencilFunc = 8;
  v.stencilFail = v.stencilDepthFail = v.stencilPass = 1;
  v.stencilReadMask = v.stencilWriteMask = 0xFFFFFFFF;
  return v;
}

template <typename T>
void ReleaseObject(T*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

void PutInt(uint8_t* out, int32_t value) { std::memcpy(out, &value, 4); }
void PutFloat(uint8_t* out, float value) { std::memcpy(out, &value, 4); }

// Creates a constant buffer of `bytes` on first use; false when none exists.
bool EnsureConstantBuffer(ID3D11Buffer*& buffer, uint32_t bytes, int line) {
  if (buffer != nullptr) return true;
  ID3D11Device* device = StateLink_Device();
  if (device == nullptr) return false;
  D3D11_BUFFER_DESC desc;
  desc.ByteWidth = bytes;
  desc.Usage = D3D11_USAGE_DEFAULT;
  desc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
  desc.CPUAccessFlags = 0;
  const HRESULT hr = device->CreateBuffer(&desc, nullptr, &buffer);
  if (StateLink_CheckResult(hr, "GR_D3D_Device->CreateBuffer", line, kSourceFile)) buffer = nullptr;
  return buffer != nullptr;
}

void UploadMatrices(ID3D11DeviceContext* context) {
  if (!EnsureConstantBuffer(StateManager.matrixBuffer, kMatrixBufferBytes, __LINE__)) return;
  Matrix44 world, view, projection, worldView, worldViewProjection;
  StateLink_GetMatrices(&world, &view, &projection);
  Matrix_Multiply(worldView, world, view);
  Matrix_Multiply(worldViewProjection, worldView, projection);
  uint8_t bytes[kMatrixBufferBytes];
  std::memcpy(bytes, world.m, 64);
  std::memcpy(bytes + 64, worldView.m, 64);
  std::memcpy(bytes + 128, worldViewProjection.m, 64);
  context->UpdateSubresource(StateManager.matrixBuffer, 0, nullptr, bytes, 0, 0);
  context->VSSetConstantBuffers(0, 1, &StateManager.matrixBuffer);
}

void UploadVertexMaterial(ID3D11DeviceContext* context) {
  if (!EnsureConstantBuffer(StateManager.vertexMaterialBuffer, kVertexMaterialBytes, __LINE__)) return;
  uint8_t bytes[kVertexMaterialBytes];
  StateManager_FillVertexMaterial(StateManager.values, bytes);
  context->UpdateSubresource(StateManager.vertexMaterialBuffer, 0, nullptr, bytes, 0, 0);
  context->VSSetConstantBuffers(1, 1, &StateManager.vertexMaterialBuffer);
}

// A light record: position or direction, range, colour.
void PutLightRecord(uint8_t* out, const float position[3], float range, const float colour[4]) {
  for (int i = 0; i < 3; ++i) PutFloat(out + 4 * i, position[i]);
  PutFloat(out + 12, range);
  for (int i = 0; i < 4; ++i) PutFloat(out + 16 + 4 * i, colour[i]);
}

}  // namespace

void StateManager_FillLights(uint8_t out[kLightsBufferBytes]) {
  float ambient[4];
  StateLink_GetAmbient(ambient);
  for (int i = 0; i < 4; ++i) PutFloat(out + 4 * i, ambient[i]);
  constexpr float kUnusedPosition[3] = {0.0f, 1.0f, 0.0f};
  constexpr float kUnusedColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  constexpr int kDirectionalStart = 16, kPointStart = 272, kRecordBytes = 32;
  for (int i = 0; i < 8; ++i) {
    PutLightRecord(out + kDirectionalStart + i * kRecordBytes, kUnusedPosition, 1.0f, kUnusedColour);
    PutLightRecord(out + kPointStart + i * kRecordBytes, kUnusedPosition, 1.0f, kUnusedColour);
  }
  for (int i = 0; i < 8; ++i) {
    StateLinkLight light;
    StateLink_GetLight(i, &light);
    if (!light.enabled || (light.kind != 0 && light.kind != 1)) continue;
    const int start = light.kind == 0 ? kDirectionalStart : kPointStart;
    PutLightRecord(out + start + i * kRecordBytes, light.position, light.range, light.colour);
  }
}

namespace {

void UploadLights(ID3D11DeviceContext* context) {
  if (!EnsureConstantBuffer(StateManager.lightsBuffer, kLightsBufferBytes, __LINE__)) return;
  uint8_t bytes[kLightsBufferBytes];
  StateManager_FillLights(bytes);
  context->UpdateSubresource(StateManager.lightsBuffer, 0, nullptr, bytes, 0, 0);
  context->VSSetConstantBuffers(2, 1, &StateManager.lightsBuffer);
}

void UploadPixelMaterial(ID3D11DeviceContext* context) {
  if (!EnsureConstantBuffer(StateManager.pixelMaterialBuffer, kPixelMaterialBytes, __LINE__)) return;
  uint8_t bytes[kPixelMaterialBytes];
  StateManager_FillPixelMaterial(StateManager.values, bytes);
  context->UpdateSubresource(StateManager.pixelMaterialBuffer, 0, nullptr, bytes, 0, 0);
  context->PSSetConstantBuffers(0, 1, &StateManager.pixelMaterialBuffer);
}

}  // namespace

StateManagerRecord StateManager = {0xFFFFFFFF, nullptr, nullptr, nullptr, {},      nullptr,
                                   nullptr,    nullptr, nullptr, InitialValues(), InitialValues()};

// ---------------------------------------------------------------------------
// Value block

void StateManager_MarkDirty(uint32_t bits) { StateManager.dirty |= bits; }

void StateManager_SetRenderState(int32_t index, uint32_t value) {
  StateManagerValues& v = StateManager.values;
  uint32_t bits = 0;
  switch (index) {
    case eRS_ZEnable:
      v.depthEnable = value != 0;
      // Older games have no separate depth-write switch: the test turns both.
      if (!NewDataFormat) v.depthWrite = value != 0;
      bits = eSMDirty_DepthStencil;
      break;
    case eRS_FillMode: v.fillMode = value, bits = eSMDirty_Rasterizer; break;
    case eRS_ZWriteEnable: v.depthWrite = value != 0, bits = eSMDirty_DepthStencil; break;
    case eRS_AlphaTestEnable: v.alphaTestEnable = value != 0, bits = eSMDirty_PixelMaterial; break;
    case eRS_SrcBlend: v.srcBlend = value, bits = eSMDirty_Blend; break;
    case eRS_DestBlend: v.destBlend = value, bits = eSMDirty_Blend; break;
    case eRS_SrcBlendAlpha: v.srcBlendAlpha = value, bits = eSMDirty_Blend; break;
    case eRS_DestBlendAlpha: v.destBlendAlpha = value, bits = eSMDirty_Blend; break;
    case eRS_CullMode: v.cullMode = value, bits = eSMDirty_Rasterizer; break;
    case eRS_ZFunc: v.depthFunc = value, bits = eSMDirty_DepthStencil; break;
    case eRS_AlphaRef: v.alphaRef = value, bits = eSMDirty_PixelMaterial; break;
    case eRS_AlphaBlendEnable: v.blendEnable = value != 0, bits = eSMDirty_Blend; break;
    case eRS_FogEnable:
      v.fogEnable = value != 0;
      bits = eSMDirty_PixelMaterial | eSMDirty_VertexMaterial;
      break;
    case eRS_FogColour: v.fogColour = value, bits = eSMDirty_PixelMaterial; break;
    case eRS_FogStart: v.fogStart = BitsToFloat(value), bits = eSMDirty_VertexMaterial; break;
    case eRS_FogEnd: v.fogEnd = BitsToFloat(value), bits = eSMDirty_VertexMaterial; break;
    case eRS_Lighting: v.lightingEnable = value != 0, bits = eSMDirty_VertexMaterial; break;
    case eRS_ColourWriteEnable: v.colourWriteMask = value, bits = eSMDirty_Blend; break;
    case eRS_StencilEnable: v.stencilEnable = value != 0, bits = eSMDirty_DepthStencil; break;
    case eRS_StencilFail: v.stencilFail = value, bits = eSMDirty_DepthStencil; break;
    case eRS_StencilZFail: v.stencilDepthFail = value, bits = eSMDirty_DepthStencil; break;
    case eRS_StencilPass: v.stencilPass = value, bits = eSMDirty_DepthStencil; break;
    case eRS_StencilFunc: v.stencilFunc = value, bits = eSMDirty_DepthStencil; break;
    case eRS_StencilRef: v.stencilRef = value, bits = eSMDirty_DepthStencil; break;
    case eRS_StencilReadMask: v.stencilReadMask = value, bits = eSMDirty_DepthStencil; break;
    case eRS_StencilWriteMask: v.stencilWriteMask = value, bits = eSMDirty_DepthStencil; break;
    default: return;  // no field: nothing reads it
  }
  StateManager.dirty |= bits;
}

void StateManager_SetSamplerState(int32_t stage, int32_t n, uint32_t value) {
  if (stage < 0 || stage >= 8) return;
  StateManagerValues& v = StateManager.values;
  switch (n) {
    case eSS_MagFilter: v.magFilter[stage] = value; break;
    case eSS_MinFilter: v.minFilter[stage] = value; break;
    case eSS_AddressU: v.addressU[stage] = value; break;
    case eSS_AddressV: v.addressV[stage] = value; break;
    case eSS_MipFilter: v.mipFilter[stage] = value; break;
    case eSS_MinMip: v.minLod[stage] = BitsToFloat(value); break;
    case eSS_MaxMip: v.maxLod[stage] = BitsToFloat(value); break;
    case eSS_MipBias: v.lodBias[stage] = BitsToFloat(value); break;
    case eSS_MaxAniso: v.maxAnisotropy[stage] = value; break;
    default: return;  // the mip-enable state is read by texture binding
  }
  // A stage without a texture needs no sampler; binding one marks it then.
  if (StateLink_TextureBoundAt(stage)) StateManager.dirty |= eSMDirty_Sampler0 << stage;
}

void StateManager_MarkAllDirty() {
  StateManager.dirty |= eSMDirty_AllButMatricesAndLights;
  StateManagerValues& v = StateManager.values;
  v.srcBlend = v.srcBlendAlpha = eBlend_One;
  v.destBlend = v.destBlendAlpha = eBlend_Zero;
  v.blendEnable = false;
  v.depthEnable = true;
  v.fillMode = 3;
  v.cullMode = 0;
  v.lightingEnable = true;
}

void StateManager_Save() { StateManager.saved = StateManager.values; }

void StateManager_Restore() {
  StateManager.values = StateManager.saved;
  StateManager.dirty |= eSMDirty_AllButMatricesAndLights;
}

void StateManager_Release() {
  ReleaseObject(StateManager.blendState);
  ReleaseObject(StateManager.rasterizerState);
  ReleaseObject(StateManager.depthStencilState);
  for (ID3D11SamplerState*& sampler : StateManager.samplerStates) ReleaseObject(sampler);
  ReleaseObject(StateManager.matrixBuffer);
  ReleaseObject(StateManager.lightsBuffer);
  ReleaseObject(StateManager.pixelMaterialBuffer);
  ReleaseObject(StateManager.vertexMaterialBuffer);
  // Every group just lost its object, so every group must be rebuilt before
  // the next draw. The device re-init hook (StateManager_MarkAllDirty) leaves
  // the matrix and lights buffers out on purpose, since their contents
  // survive a plain state reset; without this, a device created after a
  // shutdown never got a matrix buffer bound until a game set a matrix, and
  // the built-in shaders drew with zero matrices (nothing visible).
  StateManager.dirty = 0xFFFFFFFFu;
}

// ---------------------------------------------------------------------------
// Translation tables

D3D11_BLEND BlendColourFactor(uint32_t value) {
  if ((value >= 2 && value <= 11) || value == 14 || value == 15) return D3D11_BLEND(value);
  return D3D11_BLEND_ZERO;
}

D3D11_BLEND BlendAlphaFactor(uint32_t value) {
  // Colour factors are not allowed for alpha: each maps to its alpha twin.
  switch (value) {
    case 2: return D3D11_BLEND_ONE;
    case 3: case 5: return D3D11_BLEND_SRC_ALPHA;
    case 4: case 6: return D3D11_BLEND_INV_SRC_ALPHA;
    case 7: case 9: return D3D11_BLEND_DEST_ALPHA;
    case 8: case 10: return D3D11_BLEND_INV_DEST_ALPHA;
    case 11: case 14: case 15: return D3D11_BLEND(value);
    default: return D3D11_BLEND_ZERO;
  }
}

D3D11_COMPARISON_FUNC ComparisonFunc(uint32_t value) {
  return (value >= 1 && value <= 7) ? D3D11_COMPARISON_FUNC(value) : D3D11_COMPARISON_ALWAYS;
}

D3D11_STENCIL_OP StencilOp(uint32_t value) {
  return (value >= 2 && value <= 8) ? D3D11_STENCIL_OP(value) : D3D11_STENCIL_OP_KEEP;
}

// ---------------------------------------------------------------------------
// Descriptions and buffer contents

void StateManager_DescribeBlend(const StateManagerValues& v, D3D11_BLEND_DESC* desc) {
  *desc = D3D11_BLEND_DESC{};
  desc->AlphaToCoverageEnable = false;
  desc->IndependentBlendEnable = false;
  D3D11_RENDER_TARGET_BLEND_DESC& target = desc->RenderTarget[0];
  target.BlendEnable = v.blendEnable;
  target.SrcBlend = BlendColourFactor(v.srcBlend);
  target.DestBlend = BlendColourFactor(v.destBlend);
  target.BlendOp = D3D11_BLEND_OP_ADD;
  target.SrcBlendAlpha = BlendAlphaFactor(v.srcBlendAlpha);
  target.DestBlendAlpha = BlendAlphaFactor(v.destBlendAlpha);
  target.BlendOpAlpha = D3D11_BLEND_OP_ADD;
  target.RenderTargetWriteMask = uint8_t(v.colourWriteMask & 0xF);
  // Targets 1..7 are unused without independent blending: blending off and
  // nothing written, with factors that stay valid for a device that checks
  // every target.
  for (int i = 1; i < 8; ++i) {
    desc->RenderTarget[i] = D3D11_RENDER_TARGET_BLEND_DESC{};
    desc->RenderTarget[i].RenderTargetWriteMask = 0;
  }
}

void StateManager_DescribeDepthStencil(const StateManagerValues& v, D3D11_DEPTH_STENCIL_DESC* desc) {
  *desc = D3D11_DEPTH_STENCIL_DESC{};
  desc->DepthEnable = v.depthEnable;
  desc->DepthWriteMask = v.depthWrite ? D3D11_DEPTH_WRITE_MASK_ALL : D3D11_DEPTH_WRITE_MASK_ZERO;
  desc->DepthFunc = ComparisonFunc(v.depthFunc);
  desc->StencilEnable = v.stencilEnable;
  desc->StencilReadMask = uint8_t(v.stencilReadMask);
  desc->StencilWriteMask = uint8_t(v.stencilWriteMask);
  D3D11_DEPTH_STENCILOP_DESC face;
  face.StencilFailOp = StencilOp(v.stencilFail);
  face.StencilDepthFailOp = StencilOp(v.stencilDepthFail);
  face.StencilPassOp = StencilOp(v.stencilPass);
  face.StencilFunc = ComparisonFunc(v.stencilFunc);
  desc->FrontFace = face;
  desc->BackFace = face;
}

void StateManager_DescribeRasterizer(const StateManagerValues& v, D3D11_RASTERIZER_DESC* desc) {
  *desc = D3D11_RASTERIZER_DESC{};
  desc->FillMode = (v.fillMode == 1 || v.fillMode == 2) ? D3D11_FILL_WIREFRAME : D3D11_FILL_SOLID;
  desc->CullMode = v.cullMode == 1 ? D3D11_CULL_FRONT : v.cullMode == 2 ? D3D11_CULL_BACK : D3D11_CULL_NONE;
  desc->FrontCounterClockwise = false;
  desc->DepthBias = 0;
  desc->DepthBiasClamp = 0.0f;
  desc->SlopeScaledDepthBias = 0.0f;
  desc->DepthClipEnable = true;
  desc->ScissorEnable = true;
  desc->MultisampleEnable = false;
  desc->AntialiasedLineEnable = false;
}

void StateManager_DescribeSampler(const StateManagerValues& v, int32_t stage, bool featureLevel9,
                                  D3D11_SAMPLER_DESC* desc) {
  *desc = D3D11_SAMPLER_DESC{};
  if (v.mipFilter[stage] == 2) {
    desc->Filter = D3D11_FILTER_ANISOTROPIC;
  } else {
    const UINT bits = (v.minFilter[stage] == 1 ? 0x10u : 0u) | (v.magFilter[stage] == 1 ? 0x4u : 0u) |
                      (v.mipFilter[stage] == 1 ? 0x1u : 0u);
    desc->Filter = D3D11_FILTER(bits);
  }
  desc->AddressU = v.addressU[stage] != 0 ? D3D11_TEXTURE_ADDRESS_CLAMP : D3D11_TEXTURE_ADDRESS_WRAP;
  desc->AddressV = v.addressV[stage] != 0 ? D3D11_TEXTURE_ADDRESS_CLAMP : D3D11_TEXTURE_ADDRESS_WRAP;
  desc->AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
  desc->MipLODBias = v.lodBias[stage];
  desc->MaxAnisotropy = v.maxAnisotropy[stage];
  desc->ComparisonFunc = D3D11_COMPARISON_NEVER;
  for (float& channel : desc->BorderColor) channel = 0.0f;
  desc->MinLOD = v.minLod[stage];
  desc->MaxLOD = featureLevel9 ? D3D11_FLOAT32_MAX : v.maxLod[stage];
}

void StateManager_FillPixelMaterial(const StateManagerValues& v, uint8_t out[kPixelMaterialBytes]) {
  std::memset(out, 0, kPixelMaterialBytes);
  PutInt(out + 0, v.fogEnable ? 1 : 0);
  PutFloat(out + 4, float(v.fogColour & 0xFF) / 255.0f);
  PutFloat(out + 8, float((v.fogColour >> 8) & 0xFF) / 255.0f);
  PutFloat(out + 12, float((v.fogColour >> 16) & 0xFF) / 255.0f);
  PutInt(out + 16, v.alphaTestEnable ? 1 : 0);
  PutFloat(out + 20, float(v.alphaRef) / 255.0f);
}

void StateManager_FillVertexMaterial(const StateManagerValues& v, uint8_t out[kVertexMaterialBytes]) {
  PutInt(out + 0, v.lightingEnable ? 1 : 0);
  PutInt(out + 4, v.fogEnable ? 1 : 0);
  PutFloat(out + 8, v.fogStart);
  const float range = v.fogEnd - v.fogStart;
  PutFloat(out + 12, range > 0.0f ? 1.0f / range : 1.0f);
}

// ---------------------------------------------------------------------------
// Object creation

void StateManager_CreateBlendState() {
  ReleaseObject(StateManager.blendState);
  ID3D11Device* device = StateLink_Device();
  if (device == nullptr) return;
  D3D11_BLEND_DESC desc;
  StateManager_DescribeBlend(StateManager.values, &desc);
  const HRESULT hr = device->CreateBlendState(&desc, &StateManager.blendState);
  if (StateLink_CheckResult(hr, "GR_D3D_Device->CreateBlendState", __LINE__, kSourceFile)) {
    StateManager.blendState = nullptr;
  }
}

void StateManager_CreateDepthStencilState() {
  ReleaseObject(StateManager.depthStencilState);
  ID3D11Device* device = StateLink_Device();
  if (device == nullptr) return;
  D3D11_DEPTH_STENCIL_DESC desc;
  StateManager_DescribeDepthStencil(StateManager.values, &desc);
  const HRESULT hr = device->CreateDepthStencilState(&desc, &StateManager.depthStencilState);
  if (StateLink_CheckResult(hr, "GR_D3D_Device->CreateDepthStencilState", __LINE__, kSourceFile)) {
    StateManager.depthStencilState = nullptr;
  }
}

void StateManager_CreateRasterizerState() {
  ReleaseObject(StateManager.rasterizerState);
  ID3D11Device* device = StateLink_Device();
  if (device == nullptr) return;
  D3D11_RASTERIZER_DESC desc;
  StateManager_DescribeRasterizer(StateManager.values, &desc);
  const HRESULT hr = device->CreateRasterizerState(&desc, &StateManager.rasterizerState);
  if (StateLink_CheckResult(hr, "GR_D3D_Device->CreateRasterizerState", __LINE__, kSourceFile)) {
    StateManager.rasterizerState = nullptr;
  }
}

int32_t StateManager_CreateSamplerStates(uint32_t stages) {
  ID3D11Device* device = StateLink_Device();
  if (device == nullptr) return -1;
  const bool featureLevel9 = device->GetFeatureLevel() <= D3D_FEATURE_LEVEL_9_3;
  int32_t highest = -1;
  for (int32_t stage = 0; stage < 8; ++stage) {
    if (!((stages >> stage) & 1)) continue;
    ReleaseObject(StateManager.samplerStates[stage]);
    D3D11_SAMPLER_DESC desc;
    StateManager_DescribeSampler(StateManager.values, stage, featureLevel9, &desc);
    const HRESULT hr = device->CreateSamplerState(&desc, &StateManager.samplerStates[stage]);
    if (StateLink_CheckResult(hr, "", 0, "")) StateManager.samplerStates[stage] = nullptr;
    highest = stage;
  }
  return highest;
}

void StateManager_Apply(bool builtIn) {
  if (StateManager.dirty == 0) return;
  ID3D11DeviceContext* context = StateLink_Context();
  if (context == nullptr || StateLink_Device() == nullptr) return;  // kept dirty for the device to come
  const uint32_t dirty = StateManager.dirty;

  if (builtIn) {
    if (dirty & eSMDirty_Matrices) UploadMatrices(context);
    if (dirty & eSMDirty_VertexMaterial) UploadVertexMaterial(context);
    if (dirty & eSMDirty_Lights) UploadLights(context);
    if (dirty & eSMDirty_PixelMaterial) UploadPixelMaterial(context);
  }
  if (dirty & eSMDirty_Blend) {
    StateManager_CreateBlendState();
    const float factor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    context->OMSetBlendState(StateManager.blendState, factor, 0xFFFFFFFFu);
  }
  if (dirty & eSMDirty_DepthStencil) {
    StateManager_CreateDepthStencilState();
    context->OMSetDepthStencilState(StateManager.depthStencilState, StateManager.values.stencilRef);
  }
  if (dirty & eSMDirty_Rasterizer) {
    StateManager_CreateRasterizerState();
    context->RSSetState(StateManager.rasterizerState);
  }
  if (dirty & eSMDirty_Samplers) {
    const int32_t highest = StateManager_CreateSamplerStates((dirty & eSMDirty_Samplers) >> 4);
    if (highest >= 0) context->PSSetSamplers(0, UINT(highest + 1), StateManager.samplerStates);
  }
  // A game shader takes its uniforms elsewhere: the built-in constants stay
  // dirty for the next draw with a built-in pair.
  StateManager.dirty = builtIn ? 0 : (dirty & eSMDirty_BuiltinConstants);
}

// The GPU state record (pending and applied values, dirty masks, the state
// stack, the front-end setters) and the state manager's value block,
// translation tables and descriptions.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/Buffer/Buffer.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/GPUStateLinks.h"
#include "runtime/Graphics_API/StateObjects.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

bool GameErrorOccurredForTest() { return GameErrorOccurred; }

class LineCapture : public tagIConsole {
 public:
  bool IsReady() override { return true; }
  void Output(const char* format, ...) override {
    char line[512];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    text += line;
  }
  std::string text;
};

class GPUStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DebugConsole;
    DebugConsole = &console_;
    Draw3DMode = false;
    GPUState_Init();
    GPUState_Commit();  // the first commit sends everything
    StateManager.dirty = 0;
  }
  void TearDown() override {
    DebugConsole = saved_;
    Draw3DMode = false;
  }

  LineCapture console_;

 private:
  tagIConsole* saved_ = nullptr;
};

TEST_F(GPUStateTest, InitSetsDefaultsAndMarksEverythingDirty) {
  GPUState_Init();
  EXPECT_TRUE(GPUState_HasPendingChanges());
  EXPECT_EQ(GPUState.renderDirty, ~uint64_t{0});
  struct Case {
    int32_t index;
    uint32_t value;
  };
  for (const Case& c : {Case{eRS_AlphaBlendEnable, 1}, {eRS_SrcBlend, 5}, {eRS_DestBlend, 6}, {eRS_ZFunc, 4},
                        {eRS_FogEnd, FloatBits(1.0f)}, {eRS_ColourWriteEnable, 15}, {eRS_StencilReadMask, 0xFFFFFFFF},
                        {eRS_FillMode, 3}, {eRS_AlphaFunc, 5}}) {
    EXPECT_EQ(GPUState_GetRenderState(c.index), c.value) << c.index;
  }
  for (int32_t stage = 0; stage < 8; ++stage) {
    EXPECT_EQ(GPUState_GetSamplerState(stage, eSS_MaxMip), FloatBits(16.0f));
    EXPECT_EQ(GPUState_GetSamplerState(stage, eSS_MaxAniso), 16u);
    EXPECT_EQ(GPUState_GetSamplerState(stage, eSS_MipEnable), 2u);
  }
  EXPECT_EQ(GPUState_GetRenderState(36), 0u);
  EXPECT_EQ(GPUState_GetSamplerState(8, 0), 0u);
  EXPECT_EQ(GPUState_GetSamplerState(0, 10), 0u);
  EXPECT_EQ(GPUState_GetAppliedSamplerState(-1, 0), 0u);
  EXPECT_TRUE(Graphics_GetInterpolation());
  EXPECT_FALSE(Graphics_GetTexRepeat());
}

TEST_F(GPUStateTest, ChangeAndChangeBackLeavesNothingToCommit) {
  ASSERT_FALSE(GPUState_HasPendingChanges());
  GPUState_SetRenderState(eRS_AlphaBlendEnable, 0);
  EXPECT_TRUE(GPUState_HasPendingChanges());
  GPUState_SetRenderState(eRS_AlphaBlendEnable, 1);
  EXPECT_FALSE(GPUState_HasPendingChanges());
  EXPECT_EQ(GPUState.renderDirty, 0u);

  GPUState_SetSamplerState(7, eSS_MaxAniso, 4);
  EXPECT_TRUE(GPUState_HasPendingChanges());
  GPUState_SetSamplerState(7, eSS_MaxAniso, 16);
  EXPECT_FALSE(GPUState_HasPendingChanges());
  GPUState_Commit();
  EXPECT_EQ(StateManager.dirty, 0u);  // nothing reached the state manager
}

TEST_F(GPUStateTest, CommitHandsDirtyValuesToStateManager) {
  GPUState_SetRenderState(eRS_ZFunc, 7);
  GPUState_SetRenderState(eRS_AlphaBlendEnable, 0);
  GPUState_SetSamplerState(7, eSS_MaxAniso, 8);  // sampler number 78
  GPUState_SetSamplerState(3, eSS_MaxMip, FloatBits(2.5f));
  EXPECT_EQ(StateManager.values.depthFunc, 4u);  // not before the flush
  GPUState_Commit();
  EXPECT_FALSE(GPUState_HasPendingChanges());
  EXPECT_EQ(StateManager.values.depthFunc, 7u);
  EXPECT_FALSE(StateManager.values.blendEnable);
  EXPECT_EQ(StateManager.values.maxAnisotropy[7], 8u);
  EXPECT_EQ(StateManager.values.maxLod[3], 2.5f);
  EXPECT_EQ(GPUState_GetAppliedSamplerState(7, eSS_MaxAniso), 8u);
  EXPECT_EQ(StateManager.dirty & (eSMDirty_DepthStencil | eSMDirty_Blend), eSMDirty_DepthStencil | eSMDirty_Blend);
  // No texture is bound, so no sampler group is marked.
  EXPECT_EQ(StateManager.dirty & eSMDirty_Samplers, 0u);
}

TEST_F(GPUStateTest, CommitAllResendsRenderStatesAndStageZeroOnly) {
  StateManager_MarkAllDirty();  // resets blend values in the block
  ASSERT_EQ(StateManager.values.srcBlend, uint32_t(eBlend_One));
  GPUState_SetSamplerState(5, eSS_MaxAniso, 2);
  GPUState_CommitAll();
  EXPECT_EQ(StateManager.values.srcBlend, uint32_t(eBlend_SrcAlpha));
  EXPECT_TRUE(StateManager.values.blendEnable);
  EXPECT_EQ(StateManager.values.maxAnisotropy[5], 2u);  // was already dirty
  EXPECT_FALSE(GPUState_HasPendingChanges());
}

TEST_F(GPUStateTest, StackKeeps32EntriesAndLogsAtBothEnds) {
  for (int32_t i = 0; i < 33; ++i) {
    GPUState_SetRenderState(eRS_AlphaRef, uint32_t(i));
    GPUState_Push();
  }
  EXPECT_EQ(console_.text, "GPU state stack has run out of space\n");
  EXPECT_EQ(GPUState.stackDepth, 32);
  GPUState_SetRenderState(eRS_AlphaRef, 200);
  GPUState_Pop();
  EXPECT_EQ(GPUState_GetRenderState(eRS_AlphaRef), 31u);  // the 32nd saved state
  for (int32_t i = 0; i < 31; ++i) GPUState_Pop();
  EXPECT_EQ(GPUState_GetRenderState(eRS_AlphaRef), 0u);
  console_.text.clear();
  GPUState_SetRenderState(eRS_AlphaRef, 99);
  GPUState_Pop();  // below the bottom: entry 0 again
  EXPECT_EQ(console_.text, "Attempting to drop below bottom of GPU state stack\n");
  EXPECT_EQ(GPUState_GetRenderState(eRS_AlphaRef), 0u);
  EXPECT_EQ(GPUState.stackDepth, 0);
}

TEST_F(GPUStateTest, PopWithNothingPushedFallsBackOnDefaults) {
  GPUState_SetRenderState(eRS_ColourWriteEnable, 3);
  GPUState_SetSamplerState(4, eSS_MaxAniso, 2);
  GPUState_Pop();
  EXPECT_EQ(console_.text, "Attempting to drop below bottom of GPU state stack\n");
  EXPECT_EQ(GPUState_GetRenderState(eRS_ColourWriteEnable), 15u);  // never all zeros
  EXPECT_EQ(GPUState_GetRenderState(eRS_SrcBlend), uint32_t(eBlend_SrcAlpha));
  EXPECT_EQ(GPUState_GetSamplerState(4, eSS_MaxAniso), 16u);
  EXPECT_FALSE(GPUState_HasPendingChanges());
}

TEST_F(GPUStateTest, PopRestoresSamplersWithoutCommitting) {
  GPUState_Push();
  GPUState_SetTexFilter(false);
  GPUState_SetSamplerState(2, eSS_MipBias, FloatBits(-1.0f));
  GPUState_Pop();
  EXPECT_FALSE(GPUState_HasPendingChanges());  // back to what was applied
  EXPECT_EQ(GPUState_GetSamplerState(6, eSS_MinFilter), 1u);
  EXPECT_EQ(GPUState_GetSamplerState(2, eSS_MipBias), 0u);
}

TEST_F(GPUStateTest, FrontEndSetters) {
  struct Case {
    const char* name;
    void (*apply)();
    int32_t index;
    uint32_t value;
  };
  const Case cases[] = {
      {"blend add", [] { GPUState_SetBlendMode(1); }, eRS_DestBlendAlpha, eBlend_One},
      {"blend max", [] { GPUState_SetBlendMode(2); }, eRS_DestBlend, eBlend_InvSrcColour},
      {"blend subtract", [] { GPUState_SetBlendMode(3); }, eRS_SrcBlendAlpha, eBlend_Zero},
      {"blend other", [] { GPUState_SetBlendMode(9); }, eRS_DestBlend, eBlend_InvSrcAlpha},
      {"colour writes", [] { GPUState_SetColourWriteEnable(true, false, true, false); }, eRS_ColourWriteEnable, 5},
      {"culling", [] { GPUState_SetCulling(true); }, eRS_CullMode, 2},
      {"flat shading", [] { GPUState_SetShading(false); }, eRS_ShadeMode, 1},
      {"lighting", [] { GPUState_SetLighting(true); }, eRS_Lighting, 1},
      {"alpha ref", [] { Graphics_SetAlphaTestRef(128); }, eRS_AlphaRef, 128},
  };
  for (const Case& c : cases) {
    GPUState_Init();
    c.apply();
    EXPECT_EQ(GPUState_GetRenderState(c.index), c.value) << c.name;
  }
}

TEST_F(GPUStateTest, HiddenSurfaceNeedsThreeDMode) {
  GPUState_SetHidden(true);
  EXPECT_EQ(GPUState_GetRenderState(eRS_ZEnable), 0u);
  Draw3DMode = true;
  GPUState_SetHidden(true);
  EXPECT_EQ(GPUState_GetRenderState(eRS_ZEnable), 1u);
  GPUState_SetHidden(false);
  EXPECT_EQ(GPUState_GetRenderState(eRS_ZEnable), 0u);
  EXPECT_FALSE(GPUFrontEnd.hidden);
}

TEST_F(GPUStateTest, FogOnSetsAllOffOnlyTheSwitch) {
  GPUState_SetFog(true, 0x0000FF, 10, -20);
  EXPECT_EQ(GPUState_GetRenderState(eRS_FogEnable), 1u);
  EXPECT_EQ(GPUState_GetRenderState(eRS_FogMode), 3u);
  EXPECT_EQ(GPUState_GetRenderState(eRS_FogColour), 0xFF0000FFu);
  EXPECT_EQ(BitsToFloat(GPUState_GetRenderState(eRS_FogStart)), 10.0f);
  EXPECT_EQ(BitsToFloat(GPUState_GetRenderState(eRS_FogEnd)), -20.0f);
  GPUState_SetFog(false, 0x00FF00, 1, 2);
  EXPECT_EQ(GPUState_GetRenderState(eRS_FogEnable), 0u);
  EXPECT_EQ(GPUState_GetRenderState(eRS_FogColour), 0xFF0000FFu);
  EXPECT_EQ(GPUFrontEnd.fogColour, 0xFF00FF00u);
}

TEST_F(GPUStateTest, TextureFilterAndRepeatPerStage) {
  GPUState_SetTexRepeat(true);
  for (int32_t stage = 0; stage < 8; ++stage) EXPECT_EQ(GPUState_GetSamplerState(stage, eSS_AddressV), 0u);
  EXPECT_TRUE(Graphics_GetTexRepeat());
  GPUState_SetTexRepeatStage(3, false);
  EXPECT_EQ(GPUState_GetSamplerState(3, eSS_AddressU), 1u);
  EXPECT_EQ(GPUState_GetSamplerState(2, eSS_AddressU), 0u);
  GPUState_SetTexFilterStage(8, false);  // no such stage: nothing
  EXPECT_TRUE(GPUFrontEnd.interpolation[7]);
  GPUState_SetTexFilterStage(0, false);
  EXPECT_EQ(GPUState_GetSamplerState(0, eSS_MagFilter), 0u);
  EXPECT_FALSE(Graphics_GetInterpolation());
}

TEST_F(GPUStateTest, AlphaTestEnableNeedsDevice) {
  Graphics_SetAlphaTestEnable(true);  // no device in these tests
  EXPECT_FALSE(Graphics_GetAlphaTestEnable());
}

TEST_F(GPUStateTest, RenderStatesForTheDebuggerAreLittleEndianWords) {
  GPUState_SetRenderState(eRS_ZEnable, 0x04030201);
  GPUState_SetRenderState(eRS_DestBlendAlpha, 0xA0B0C0D0);
  uint8_t bytes[35 * 4 + 4] = {};
  IBuffer* buffer = NewBufferOnData(bytes, sizeof bytes, 0, 1, false);
  EXPECT_EQ(GPUState_WriteRenderStates(buffer), 35);
  delete buffer;
  const uint8_t first[4] = {1, 2, 3, 4};  // state 1 comes first; state 0 is not written
  EXPECT_EQ(std::memcmp(bytes, first, 4), 0);
  const uint8_t last[4] = {0xD0, 0xC0, 0xB0, 0xA0};
  EXPECT_EQ(std::memcmp(bytes + 34 * 4, last, 4), 0);
  EXPECT_EQ(bytes[35 * 4], 0);  // nothing past the 35 words
}

// ---------------------------------------------------------------------------
// State manager

TEST_F(GPUStateTest, StateManagerIgnoresStatesWithoutField) {
  for (int32_t index : {0, 3, 11, 14, 16, 19, 20, 22, 23, 33, 36}) {
    StateManager.dirty = 0;
    StateManager_SetRenderState(index, 12345);
    EXPECT_EQ(StateManager.dirty, 0u) << index;
  }
  struct Case {
    int32_t index;
    uint32_t bits;
  };
  for (const Case& c : {Case{eRS_FogEnable, eSMDirty_PixelMaterial | eSMDirty_VertexMaterial},
                        {eRS_Lighting, eSMDirty_VertexMaterial}, {eRS_StencilRef, eSMDirty_DepthStencil},
                        {eRS_FillMode, eSMDirty_Rasterizer}, {eRS_ColourWriteEnable, eSMDirty_Blend},
                        {eRS_AlphaRef, eSMDirty_PixelMaterial}}) {
    StateManager.dirty = 0;
    StateManager_SetRenderState(c.index, 1);
    EXPECT_EQ(StateManager.dirty, c.bits) << c.index;
  }
}

TEST_F(GPUStateTest, OlderGamesTieDepthWriteToDepthTest) {
  const bool saved = NewDataFormat;
  NewDataFormat = false;
  StateManager_SetRenderState(eRS_ZEnable, 0);
  EXPECT_FALSE(StateManager.values.depthWrite);
  NewDataFormat = true;
  StateManager_SetRenderState(eRS_ZWriteEnable, 1);
  StateManager_SetRenderState(eRS_ZEnable, 0);
  EXPECT_TRUE(StateManager.values.depthWrite);
  NewDataFormat = saved;
}

TEST_F(GPUStateTest, TranslationTables) {
  EXPECT_EQ(BlendColourFactor(12), D3D11_BLEND_ZERO);
  EXPECT_EQ(BlendColourFactor(13), D3D11_BLEND_ZERO);
  EXPECT_EQ(BlendColourFactor(0), D3D11_BLEND_ZERO);
  EXPECT_EQ(BlendColourFactor(9), D3D11_BLEND_DEST_COLOR);
  EXPECT_EQ(BlendColourFactor(15), D3D11_BLEND_INV_BLEND_FACTOR);
  const struct {
    uint32_t in;
    D3D11_BLEND out;
  } alpha[] = {{2, D3D11_BLEND_ONE},           {3, D3D11_BLEND_SRC_ALPHA},      {4, D3D11_BLEND_INV_SRC_ALPHA},
               {9, D3D11_BLEND_DEST_ALPHA},    {10, D3D11_BLEND_INV_DEST_ALPHA}, {11, D3D11_BLEND_SRC_ALPHA_SAT},
               {14, D3D11_BLEND_BLEND_FACTOR}, {1, D3D11_BLEND_ZERO},           {12, D3D11_BLEND_ZERO}};
  for (const auto& c : alpha) EXPECT_EQ(BlendAlphaFactor(c.in), c.out) << c.in;
  EXPECT_EQ(ComparisonFunc(0), D3D11_COMPARISON_ALWAYS);
  EXPECT_EQ(ComparisonFunc(9), D3D11_COMPARISON_ALWAYS);
  EXPECT_EQ(ComparisonFunc(2), D3D11_COMPARISON_LESS);
  EXPECT_EQ(StencilOp(0), D3D11_STENCIL_OP_KEEP);
  EXPECT_EQ(StencilOp(9), D3D11_STENCIL_OP_KEEP);
  EXPECT_EQ(StencilOp(8), D3D11_STENCIL_OP_DECR);
}

TEST_F(GPUStateTest, DescriptionsFollowTheValueBlock) {
  StateManagerValues v = StateManager.values;
  v.blendEnable = true;
  v.srcBlend = 12;
  v.destBlendAlpha = 4;
  v.colourWriteMask = 0x35;
  D3D11_BLEND_DESC blend;
  StateManager_DescribeBlend(v, &blend);
  EXPECT_TRUE(blend.RenderTarget[0].BlendEnable);
  EXPECT_EQ(blend.RenderTarget[0].SrcBlend, D3D11_BLEND_ZERO);
  EXPECT_EQ(blend.RenderTarget[0].DestBlendAlpha, D3D11_BLEND_INV_SRC_ALPHA);
  EXPECT_EQ(blend.RenderTarget[0].RenderTargetWriteMask, 0x5);
  EXPECT_EQ(blend.RenderTarget[1].RenderTargetWriteMask, 0);

  v.depthFunc = 0;
  v.depthWrite = false;
  v.stencilFail = 0;
  v.stencilReadMask = 0x1234;
  D3D11_DEPTH_STENCIL_DESC depth;
  StateManager_DescribeDepthStencil(v, &depth);
  EXPECT_EQ(depth.DepthFunc, D3D11_COMPARISON_ALWAYS);
  EXPECT_EQ(depth.DepthWriteMask, D3D11_DEPTH_WRITE_MASK_ZERO);
  EXPECT_EQ(depth.BackFace.StencilFailOp, D3D11_STENCIL_OP_KEEP);
  EXPECT_EQ(depth.StencilReadMask, 0x34);

  const struct {
    uint32_t fill, cull;
    D3D11_FILL_MODE fillMode;
    D3D11_CULL_MODE cullMode;
  } rasterCases[] = {{1, 1, D3D11_FILL_WIREFRAME, D3D11_CULL_FRONT},
                     {2, 2, D3D11_FILL_WIREFRAME, D3D11_CULL_BACK},
                     {3, 0, D3D11_FILL_SOLID, D3D11_CULL_NONE},
                     {0, 7, D3D11_FILL_SOLID, D3D11_CULL_NONE}};
  for (const auto& c : rasterCases) {
    v.fillMode = c.fill;
    v.cullMode = c.cull;
    D3D11_RASTERIZER_DESC raster;
    StateManager_DescribeRasterizer(v, &raster);
    EXPECT_EQ(raster.FillMode, c.fillMode);
    EXPECT_EQ(raster.CullMode, c.cullMode);
    EXPECT_TRUE(raster.ScissorEnable);
  }
}

TEST_F(GPUStateTest, SamplerDescriptions) {
  StateManagerValues v = StateManager.values;
  const struct {
    uint32_t mag, min, mip;
    UINT filter;
  } cases[] = {{1, 1, 1, 0x15}, {0, 1, 0, 0x10}, {1, 0, 1, 0x5}, {0, 0, 0, 0}, {0, 0, 2, 0x55}};
  for (const auto& c : cases) {
    v.magFilter[2] = c.mag;
    v.minFilter[2] = c.min;
    v.mipFilter[2] = c.mip;
    D3D11_SAMPLER_DESC desc;
    StateManager_DescribeSampler(v, 2, false, &desc);
    EXPECT_EQ(UINT(desc.Filter), c.filter);
  }
  v.addressU[2] = 0;
  v.addressV[2] = 5;
  v.maxLod[2] = 3.0f;
  D3D11_SAMPLER_DESC desc;
  StateManager_DescribeSampler(v, 2, false, &desc);
  EXPECT_EQ(desc.AddressU, D3D11_TEXTURE_ADDRESS_WRAP);
  EXPECT_EQ(desc.AddressV, D3D11_TEXTURE_ADDRESS_CLAMP);
  EXPECT_EQ(desc.AddressW, D3D11_TEXTURE_ADDRESS_CLAMP);
  EXPECT_EQ(desc.MaxLOD, 3.0f);
  StateManager_DescribeSampler(v, 2, true, &desc);  // a 9_x device
  EXPECT_EQ(desc.MaxLOD, D3D11_FLOAT32_MAX);
}

TEST_F(GPUStateTest, MaterialBuffers) {
  StateManagerValues v = StateManager.values;
  v.fogEnable = true;
  v.fogColour = 0x00FF3300;  // red 0, green 0x33, blue 0xFF
  v.alphaTestEnable = true;
  v.alphaRef = 51;
  v.lightingEnable = false;
  v.fogStart = 10.0f;
  v.fogEnd = 10.0f;
  uint8_t pixel[kPixelMaterialBytes];
  StateManager_FillPixelMaterial(v, pixel);
  auto word = [](const uint8_t* at) {
    int32_t w;
    std::memcpy(&w, at, 4);
    return w;
  };
  auto real = [](const uint8_t* at) {
    float f;
    std::memcpy(&f, at, 4);
    return f;
  };
  EXPECT_EQ(word(pixel), 1);
  EXPECT_FLOAT_EQ(real(pixel + 4), 0.0f);
  EXPECT_FLOAT_EQ(real(pixel + 8), 0.2f);
  EXPECT_FLOAT_EQ(real(pixel + 12), 1.0f);
  EXPECT_EQ(word(pixel + 16), 1);
  EXPECT_FLOAT_EQ(real(pixel + 20), 0.2f);
  EXPECT_EQ(word(pixel + 24), 0);
  EXPECT_EQ(word(pixel + 28), 0);

  uint8_t vertex[kVertexMaterialBytes];
  StateManager_FillVertexMaterial(v, vertex);
  EXPECT_EQ(word(vertex), 0);
  EXPECT_EQ(word(vertex + 4), 1);
  EXPECT_FLOAT_EQ(real(vertex + 8), 10.0f);
  EXPECT_FLOAT_EQ(real(vertex + 12), 1.0f);  // end == start: scale 1
  v.fogEnd = 14.0f;
  StateManager_FillVertexMaterial(v, vertex);
  EXPECT_FLOAT_EQ(real(vertex + 12), 0.25f);
}

TEST_F(GPUStateTest, LightsBufferWithNoLightEnabled) {
  uint8_t bytes[kLightsBufferBytes];
  std::memset(bytes, 0xEE, sizeof bytes);
  StateManager_FillLights(bytes);
  auto real = [&](int offset) {
    float f;
    std::memcpy(&f, bytes + offset, 4);
    return f;
  };
  for (int record = 0; record < 16; ++record) {
    const int at = 16 + 32 * record;
    EXPECT_EQ(real(at), 0.0f);
    EXPECT_EQ(real(at + 4), 1.0f);
    EXPECT_EQ(real(at + 12), 1.0f);  // range
    for (int channel = 0; channel < 4; ++channel) EXPECT_EQ(real(at + 16 + 4 * channel), 0.0f);
  }
}

TEST_F(GPUStateTest, SaveRestoreAndApplyBits) {
  StateManager_Save();
  StateManager_SetRenderState(eRS_ZFunc, 2);
  StateManager.dirty = 0;
  StateManager_Restore();
  EXPECT_EQ(StateManager.values.depthFunc, 4u);
  EXPECT_EQ(StateManager.dirty, uint32_t(eSMDirty_AllButMatricesAndLights));
  StateManager_Release();
  EXPECT_EQ(StateManager.blendState, nullptr);
}


// ---------------------------------------------------------------------------
// The state manager on a real device (offscreen GL); skipped without one.

class StateManagerDeviceTest : public GPUStateTest {
 protected:
  void SetUp() override {
    GPUStateTest::SetUp();
    static ID3D11Device* device = nullptr;
    static ID3D11DeviceContext* context = nullptr;
    static HRESULT created = D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0,
                                               D3D11_SDK_VERSION, &device, nullptr, &context);
    if (FAILED(created) || device == nullptr) GTEST_SKIP() << "no GL device: result 0x" << std::hex << created;
    GR_D3D_Device = device;
    GR_D3D_Context = context;
  }
  void TearDown() override {
    StateManager_Release();
    GR_D3D_Device = nullptr;
    GR_D3D_Context = nullptr;
    GPUStateTest::TearDown();
  }
};

TEST_F(StateManagerDeviceTest, ApplyBuildsDirtyGroupsAndKeepsBuiltinConstantsForGameShaders) {
  StateManager.dirty = 0xFFFFFFFF;
  StateManager_Apply(false);  // a game shader draws
  EXPECT_NE(StateManager.blendState, nullptr);
  EXPECT_NE(StateManager.depthStencilState, nullptr);
  EXPECT_NE(StateManager.rasterizerState, nullptr);
  EXPECT_NE(StateManager.samplerStates[7], nullptr);
  EXPECT_EQ(StateManager.matrixBuffer, nullptr);  // not uploaded for a game shader
  EXPECT_EQ(StateManager.dirty, uint32_t(eSMDirty_BuiltinConstants));

  ID3D11BlendState* before = StateManager.blendState;
  StateManager_Apply(true);  // then a built-in pair
  EXPECT_NE(StateManager.matrixBuffer, nullptr);
  EXPECT_NE(StateManager.lightsBuffer, nullptr);
  EXPECT_NE(StateManager.pixelMaterialBuffer, nullptr);
  EXPECT_NE(StateManager.vertexMaterialBuffer, nullptr);
  EXPECT_EQ(StateManager.blendState, before);  // not dirty: not rebuilt
  EXPECT_EQ(StateManager.dirty, 0u);

  GPUState_SetRenderState(eRS_AlphaBlendEnable, 0);
  GPUState_Commit();
  StateManager_Apply(true);
  EXPECT_NE(StateManager.blendState, nullptr);
  EXPECT_EQ(StateManager.dirty, 0u);
  EXPECT_FALSE(GameErrorOccurredForTest());
}

TEST_F(StateManagerDeviceTest, Defaults2DCommitsBlendingFogAndSampling) {
  Display.defaultInterpolation = false;
  GPUFrontEnd.hidden = true;
  Draw3DMode = true;
  GPUState_SetRenderState(eRS_AlphaBlendEnable, 0);
  GPUState_SetTexRepeat(true);
  GPUState_SetFog(true, 0x00FF00, 3, 9);
  GPUState_SetDefaults2D();
  EXPECT_FALSE(GPUState_HasPendingChanges());
  EXPECT_TRUE(StateManager.values.blendEnable);
  EXPECT_TRUE(StateManager.values.depthEnable);
  EXPECT_TRUE(StateManager.values.fogEnable);
  EXPECT_EQ(StateManager.values.fogEnd, 9.0f);
  EXPECT_EQ(StateManager.values.magFilter[0], 0u);  // the display's default interpolation
  EXPECT_EQ(StateManager.values.addressU[0], 0u);  // repeat kept
  EXPECT_EQ(StateManager.dirty & eSMDirty_AllButMatricesAndLights, uint32_t(eSMDirty_AllButMatricesAndLights));
}

}  // namespace

// The graphics device over OpenGL: creation rules, the top-left conventions
// (rows, viewport, winding, texture coordinates), clears, draws with GLSL
// shaders and constant buffers, blending, maps, copies and the swap chain.
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/win32/Window.h"
#include "runtime/Graphics_API/ReadPNG.h"
#include "runtime/Platform/MemoryManager.h"
#include "tests/unit/GpuTestSupport.h"

namespace {

const char* kVertexShader = R"(#version 330 core
in vec3 POSITION0;
in vec4 COLOR0;
in vec2 TEXCOORD0;
out vec4 colour;
out vec2 uv;
layout(std140) uniform Offsets_b1 { vec4 shift; };
void main() {
  gl_Position = vec4(POSITION0 + shift.xyz, 1.0);
  colour = COLOR0;
  uv = TEXCOORD0;
}
)";

const char* kColourPixelShader = R"(#version 330 core
in vec4 colour;
in vec2 uv;
layout(location = 0) out vec4 target;
layout(std140) uniform Tint_b0 { vec4 tint; };
void main() { target = colour * tint; }
)";

const char* kTexturePixelShader = R"(#version 330 core
in vec4 colour;
in vec2 uv;
layout(location = 0) out vec4 target;
uniform sampler2D image_t1;
void main() { target = texture(image_t1, uv); }
)";

struct Vertex {
  float x, y, z;
  uint32_t colour;  // red in the low byte
  float u, v;
};

const D3D11_INPUT_ELEMENT_DESC kLayout[] = {
    {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
    {"COLOR", 0, DXGI_FORMAT_R8G8B8A8_UNORM, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
    {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 16, D3D11_INPUT_PER_VERTEX_DATA, 0},
};

uint32_t PixelAt(const std::vector<uint8_t>& pixels, UINT width, UINT x, UINT y) {
  const uint8_t* p = pixels.data() + (size_t(y) * width + x) * 4;
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

class DeviceTest : public GpuTest {
 protected:
  void SetUp() override {
    GpuTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(S_OK, device->CreateVertexShader(kVertexShader, strlen(kVertexShader), nullptr, &vs));
    ASSERT_EQ(S_OK, device->CreatePixelShader(kColourPixelShader, strlen(kColourPixelShader), nullptr, &ps));
    ASSERT_EQ(S_OK, device->CreateInputLayout(kLayout, 3, kVertexShader, strlen(kVertexShader), &layout));
    target = MakeTarget(kSize, kSize, &targetView);
    SetConstants(&shift, 1, 0, 0, 0, 0, true);
    SetConstants(&tint, 0, 1, 1, 1, 1, false);
    context->OMSetRenderTargets(1, &targetView, nullptr);
    D3D11_VIEWPORT all{0, 0, float(kSize), float(kSize), 0, 1};
    context->RSSetViewports(1, &all);
    D3D11_RASTERIZER_DESC noCull;
    noCull.CullMode = D3D11_CULL_NONE;
    ASSERT_EQ(S_OK, device->CreateRasterizerState(&noCull, &rasterizer));
    context->RSSetState(rasterizer);
    const float black[4] = {0, 0, 0, 1};
    context->ClearRenderTargetView(targetView, black);
  }
  void TearDown() override {
    for (D3D11Object* o : std::initializer_list<D3D11Object*>{vs, ps, layout, target, targetView, shift, tint,
                                                               rasterizer, vertices})
      if (o) o->Release();
    GpuTest::TearDown();
  }

  void SetConstants(ID3D11Buffer** buffer, UINT slot, float a, float b, float c, float d, bool vertexStage) {
    const float values[4] = {a, b, c, d};
    if (*buffer == nullptr) {
      D3D11_BUFFER_DESC desc;
      desc.ByteWidth = 16;
      desc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
      ASSERT_EQ(S_OK, device->CreateBuffer(&desc, nullptr, buffer));
    }
    context->UpdateSubresource(*buffer, 0, nullptr, values, 0, 0);
    if (vertexStage)
      context->VSSetConstantBuffers(slot, 1, buffer);
    else
      context->PSSetConstantBuffers(slot, 1, buffer);
  }

  void DrawVertices(const std::vector<Vertex>& list, D3D11_PRIMITIVE_TOPOLOGY topology) {
    if (vertices == nullptr) {
      D3D11_BUFFER_DESC desc;
      desc.ByteWidth = 64 * sizeof(Vertex);
      desc.Usage = D3D11_USAGE_DYNAMIC;
      desc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
      desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
      ASSERT_EQ(S_OK, device->CreateBuffer(&desc, nullptr, &vertices));
    }
    D3D11_MAPPED_SUBRESOURCE mapped;
    ASSERT_EQ(S_OK, context->Map(vertices, 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped));
    std::memcpy(mapped.pData, list.data(), list.size() * sizeof(Vertex));
    context->Unmap(vertices, 0);
    const UINT stride = sizeof(Vertex), offset = 0;
    context->IASetVertexBuffers(0, 1, &vertices, &stride, &offset);
    context->IASetInputLayout(layout);
    context->IASetPrimitiveTopology(topology);
    context->VSSetShader(vs, nullptr, 0);
    context->PSSetShader(ps, nullptr, 0);
    context->Draw(UINT(list.size()), 0);
  }

  // A quad over the whole clip space as a strip: top left, top right,
  // bottom left, bottom right (y up in clip space).
  static std::vector<Vertex> FullQuad(uint32_t colour) {
    return {{-1, 1, 0, colour, 0, 0}, {1, 1, 0, colour, 1, 0}, {-1, -1, 0, colour, 0, 1}, {1, -1, 0, colour, 1, 1}};
  }

  static constexpr UINT kSize = 8;
  ID3D11VertexShader* vs = nullptr;
  ID3D11PixelShader* ps = nullptr;
  ID3D11InputLayout* layout = nullptr;
  ID3D11Texture2D* target = nullptr;
  ID3D11RenderTargetView* targetView = nullptr;
  ID3D11Buffer* shift = nullptr;
  ID3D11Buffer* tint = nullptr;
  ID3D11Buffer* vertices = nullptr;
  ID3D11RasterizerState* rasterizer = nullptr;
};

TEST(DeviceCreation, LevelListsAndDriverTypes) {
  const D3D_FEATURE_LEVEL only111[] = {D3D_FEATURE_LEVEL_11_1};
  ID3D11Device* device = nullptr;
  EXPECT_EQ(E_INVALIDARG, D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, only111, 1, 7, &device,
                                            nullptr, nullptr));
  EXPECT_EQ(E_INVALIDARG, D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_REFERENCE, nullptr, 0, nullptr, 0, 7, &device,
                                            nullptr, nullptr));
  const D3D_FEATURE_LEVEL all[] = {D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1};
  D3D_FEATURE_LEVEL level{};
  HRESULT hr = D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0x20, all, 3, 7, &device, &level, nullptr);
  if (FAILED(hr)) GTEST_SKIP() << "no OpenGL context";
  EXPECT_EQ(D3D_FEATURE_LEVEL_11_0, level);
  EXPECT_EQ(D3D_FEATURE_LEVEL_11_0, device->GetFeatureLevel());
  DXGI_ADAPTER_DESC adapter;
  ASSERT_EQ(S_OK, device->GetAdapterDesc(&adapter));
  const bool software = std::string(adapter.Description).find("llvmpipe") != std::string::npos;
  // Only one device lives at a time.
  ID3D11Device* second = nullptr;
  EXPECT_TRUE(FAILED(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0, 7, &second, nullptr,
                                       nullptr)));
  device->Release();
  if (software) {
    // A software rasteriser is offered as WARP only, never as hardware.
    EXPECT_EQ(DXGI_ERROR_UNSUPPORTED, D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, 7,
                                                        &device, nullptr, nullptr));
    EXPECT_EQ(nullptr, device);
  }
}

TEST_F(DeviceTest, InvalidDescriptionsAreRefused) {
  struct Case {
    const char* what;
    UINT width, height;
    DXGI_FORMAT format;
    UINT mips;
  };
  const Case cases[] = {
      {"zero width", 0, 4, DXGI_FORMAT_R8G8B8A8_UNORM, 1},
      {"too wide", 16385, 4, DXGI_FORMAT_R8G8B8A8_UNORM, 1},
      {"unknown format", 4, 4, DXGI_FORMAT_UNKNOWN, 1},
      {"more mips than halvings", 4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, 4},
  };
  for (const Case& c : cases) {
    D3D11_TEXTURE2D_DESC desc;
    desc.Width = c.width;
    desc.Height = c.height;
    desc.Format = c.format;
    desc.MipLevels = c.mips;
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    ID3D11Texture2D* texture = nullptr;
    EXPECT_EQ(E_INVALIDARG, device->CreateTexture2D(&desc, nullptr, &texture)) << c.what;
    EXPECT_EQ(nullptr, texture) << c.what;
  }
  D3D11_BUFFER_DESC odd;
  odd.ByteWidth = 20;
  odd.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
  ID3D11Buffer* buffer = nullptr;
  EXPECT_EQ(E_INVALIDARG, device->CreateBuffer(&odd, nullptr, &buffer));
  const char* broken = "#version 330 core\nvoid main() { this is not glsl }";
  ID3D11PixelShader* shader = nullptr;
  EXPECT_EQ(E_INVALIDARG, device->CreatePixelShader(broken, strlen(broken), nullptr, &shader));
  // A layout without the shader's TEXCOORD0 input does not match it.
  ID3D11InputLayout* partial = nullptr;
  EXPECT_EQ(E_INVALIDARG, device->CreateInputLayout(kLayout, 2, kVertexShader, strlen(kVertexShader), &partial));
  UINT levels = 99;
  EXPECT_EQ(S_OK, device->CheckMultisampleQualityLevels(DXGI_FORMAT_R8G8B8A8_UNORM, 4, &levels));
  EXPECT_EQ(0u, levels);
}

TEST_F(DeviceTest, ClearFillsTheWholeTargetWhateverTheViewportAndScissor) {
  D3D11_VIEWPORT corner{0, 0, 2, 2, 0, 1};
  context->RSSetViewports(1, &corner);
  const float red[4] = {1, 0, 0, 1};
  context->ClearRenderTargetView(targetView, red);
  auto pixels = ReadBack(target);
  for (UINT i = 0; i < kSize * kSize; ++i) ASSERT_EQ(0xFF0000FFu, PixelAt(pixels, kSize, i % kSize, i / kSize)) << i;
}

// A bound target is cleared through the drawing framebuffer, any other
// through a framebuffer of its own: each clear reaches its target only, and
// drawing goes on into the bound one.
TEST_F(DeviceTest, ClearReachesOnlyItsTargetBoundOrNot) {
  ID3D11RenderTargetView* otherView = nullptr;
  ID3D11Texture2D* other = MakeTarget(kSize, kSize, &otherView);
  const float red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1};
  context->ClearRenderTargetView(otherView, red);
  auto bound = ReadBack(target);
  auto unbound = ReadBack(other);
  EXPECT_EQ(0xFF000000u, PixelAt(bound, kSize, 3, 3)) << "the bound target keeps its black";
  EXPECT_EQ(0xFF0000FFu, PixelAt(unbound, kSize, 3, 3));
  context->ClearRenderTargetView(targetView, green);
  bound = ReadBack(target);
  unbound = ReadBack(other);
  EXPECT_EQ(0xFF00FF00u, PixelAt(bound, kSize, 0, kSize - 1));
  EXPECT_EQ(0xFF0000FFu, PixelAt(unbound, kSize, 0, kSize - 1));
  otherView->Release();
  other->Release();
}

TEST_F(DeviceTest, RowsAndViewportCountFromTheTopLeft) {
  // A triangle strip over the upper half of clip space (y > 0) lands in the
  // top rows; a viewport at (4, 0) of 4 x 8 keeps it to the right half.
  D3D11_VIEWPORT right{4, 0, 4, float(kSize), 0, 1};
  context->RSSetViewports(1, &right);
  DrawVertices({{-1, 1, 0, 0xFF00FF00u, 0, 0}, {1, 1, 0, 0xFF00FF00u, 0, 0}, {-1, 0, 0, 0xFF00FF00u, 0, 0},
                {1, 0, 0, 0xFF00FF00u, 0, 0}},
               D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
  auto pixels = ReadBack(target);
  for (UINT y = 0; y < kSize; ++y)
    for (UINT x = 0; x < kSize; ++x) {
      const bool inside = x >= 4 && y < kSize / 2;
      EXPECT_EQ(inside ? 0xFF00FF00u : 0xFF000000u, PixelAt(pixels, kSize, x, y)) << x << "," << y;
    }
}

TEST_F(DeviceTest, ClockwiseOnScreenIsTheFrontFace) {
  // Clockwise as seen with y down: top left, top right, bottom left.
  const std::vector<Vertex> clockwise = {
      {-1, 1, 0, 0xFFFFFFFFu, 0, 0}, {1, 1, 0, 0xFFFFFFFFu, 0, 0}, {-1, -1, 0, 0xFFFFFFFFu, 0, 0}};
  struct Case {
    D3D11_CULL_MODE cull;
    bool drawn;
  } cases[] = {{D3D11_CULL_BACK, true}, {D3D11_CULL_FRONT, false}, {D3D11_CULL_NONE, true}};
  for (const Case& c : cases) {
    const float black[4] = {0, 0, 0, 1};
    context->ClearRenderTargetView(targetView, black);
    D3D11_RASTERIZER_DESC desc;
    desc.CullMode = c.cull;
    ID3D11RasterizerState* state = nullptr;
    ASSERT_EQ(S_OK, device->CreateRasterizerState(&desc, &state));
    context->RSSetState(state);
    DrawVertices(clockwise, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    EXPECT_EQ(c.drawn ? 0xFFFFFFFFu : 0xFF000000u, PixelAt(ReadBack(target), kSize, 0, 0)) << c.cull;
    state->Release();
  }
}

TEST_F(DeviceTest, ConstantBuffersReachTheirSlots) {
  // The vertex slot 1 shift moves the upper-half strip down into the lower
  // half; the pixel slot 0 tint halves the colour.
  SetConstants(&shift, 1, 0, -1, 0, 0, true);
  SetConstants(&tint, 0, 0.5f, 0.5f, 0.5f, 1, false);
  DrawVertices({{-1, 1, 0, 0xFFFFFFFFu, 0, 0}, {1, 1, 0, 0xFFFFFFFFu, 0, 0}, {-1, 0, 0, 0xFFFFFFFFu, 0, 0},
                {1, 0, 0, 0xFFFFFFFFu, 0, 0}},
               D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
  auto pixels = ReadBack(target);
  EXPECT_EQ(0xFF000000u, PixelAt(pixels, kSize, 3, 1));
  uint32_t lower = PixelAt(pixels, kSize, 3, 6);
  EXPECT_NEAR(double(lower & 0xFF), 128.0, 1.0);
  EXPECT_EQ(0xFFu, lower >> 24);
}

TEST_F(DeviceTest, TextureCoordinatesStartAtTheTopLeftOfTheImage) {
  // A 2 x 2 image: red, green on the top row; blue, white below.
  const uint32_t image[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu};
  D3D11_TEXTURE2D_DESC desc;
  desc.Width = desc.Height = 2;
  desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
  D3D11_SUBRESOURCE_DATA data{image, 8, 0};
  ID3D11Texture2D* texture = nullptr;
  ASSERT_EQ(S_OK, device->CreateTexture2D(&desc, &data, &texture));
  ID3D11ShaderResourceView* view = nullptr;
  ASSERT_EQ(S_OK, device->CreateShaderResourceView(texture, nullptr, &view));
  D3D11_SAMPLER_DESC point;
  point.Filter = D3D11_FILTER_MIN_MAG_MIP_POINT;
  ID3D11SamplerState* sampler = nullptr;
  ASSERT_EQ(S_OK, device->CreateSamplerState(&point, &sampler));
  ID3D11PixelShader* textured = nullptr;
  ASSERT_EQ(S_OK, device->CreatePixelShader(kTexturePixelShader, strlen(kTexturePixelShader), nullptr, &textured));
  context->PSSetShaderResources(1, 1, &view);
  context->PSSetSamplers(1, 1, &sampler);
  std::swap(ps, textured);
  DrawVertices(FullQuad(0xFFFFFFFFu), D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
  std::swap(ps, textured);
  auto pixels = ReadBack(target);
  EXPECT_EQ(image[0], PixelAt(pixels, kSize, 1, 1));
  EXPECT_EQ(image[1], PixelAt(pixels, kSize, 6, 1));
  EXPECT_EQ(image[2], PixelAt(pixels, kSize, 1, 6));
  EXPECT_EQ(image[3], PixelAt(pixels, kSize, 6, 6));
  for (D3D11Object* o : std::initializer_list<D3D11Object*>{texture, view, sampler, textured}) o->Release();
}

TEST_F(DeviceTest, BlendStateMixesWithTheTarget) {
  D3D11_BLEND_DESC desc;
  desc.RenderTarget[0].BlendEnable = true;
  desc.RenderTarget[0].SrcBlend = D3D11_BLEND_SRC_ALPHA;
  desc.RenderTarget[0].DestBlend = D3D11_BLEND_INV_SRC_ALPHA;
  desc.RenderTarget[0].RenderTargetWriteMask = 0x7;  // alpha kept
  ID3D11BlendState* blend = nullptr;
  ASSERT_EQ(S_OK, device->CreateBlendState(&desc, &blend));
  context->OMSetBlendState(blend, nullptr, 0xFFFFFFFFu);
  const float blue[4] = {0, 0, 1, 1};
  context->ClearRenderTargetView(targetView, blue);
  DrawVertices(FullQuad(0x800000FFu), D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);  // red at half alpha
  uint32_t p = PixelAt(ReadBack(target), kSize, 4, 4);
  EXPECT_NEAR(double(p & 0xFF), 128.0, 2.0);
  EXPECT_NEAR(double((p >> 16) & 0xFF), 127.0, 2.0);
  EXPECT_EQ(0xFFu, p >> 24);
  D3D11_BLEND_DESC colourForAlpha;
  colourForAlpha.RenderTarget[0].SrcBlendAlpha = D3D11_BLEND_SRC_COLOR;
  ID3D11BlendState* refused = nullptr;
  EXPECT_EQ(E_INVALIDARG, device->CreateBlendState(&colourForAlpha, &refused));
  blend->Release();
}

TEST_F(DeviceTest, WritesAndPartialReadsThroughStagingTextures) {
  std::vector<uint32_t> image(kSize * kSize);
  for (UINT i = 0; i < image.size(); ++i) image[i] = 0xFF000000u | i;
  context->UpdateSubresource(target, 0, nullptr, image.data(), kSize * 4, 0);
  D3D11_TEXTURE2D_DESC desc;
  desc.Width = 3;
  desc.Height = 2;
  desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  desc.Usage = D3D11_USAGE_STAGING;
  desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
  ID3D11Texture2D* staging = nullptr;
  ASSERT_EQ(S_OK, device->CreateTexture2D(&desc, nullptr, &staging));
  D3D11_BOX box{5, 6, 0, 8, 8, 1};
  context->CopySubresourceRegion(staging, 0, 0, 0, 0, target, 0, &box);
  D3D11_MAPPED_SUBRESOURCE mapped;
  ASSERT_EQ(S_OK, context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped));
  EXPECT_EQ(E_INVALIDARG, context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped)) << "mapped twice";
  for (UINT y = 0; y < 2; ++y)
    for (UINT x = 0; x < 3; ++x) {
      uint32_t got;
      std::memcpy(&got, static_cast<uint8_t*>(mapped.pData) + y * mapped.RowPitch + x * 4, 4);
      EXPECT_EQ(image[(6 + y) * kSize + 5 + x], got) << x << "," << y;
    }
  context->Unmap(staging, 0);
  staging->Release();
}

TEST_F(DeviceTest, SwapChainBufferPresentsAndResizesOnlyWhenReleased) {
  DXGI_SWAP_CHAIN_DESC desc;
  desc.Width = 32;
  desc.Height = 16;
  IDXGISwapChain* chain = nullptr;
  ASSERT_EQ(S_OK, device->CreateSwapChain(&desc, &chain));
  ID3D11Texture2D* buffer = nullptr;
  ASSERT_EQ(S_OK, chain->GetBuffer(0, &buffer));
  D3D11_TEXTURE2D_DESC bufferDesc;
  buffer->GetDesc(&bufferDesc);
  EXPECT_EQ(32u, bufferDesc.Width);
  EXPECT_EQ(DXGI_FORMAT_B8G8R8A8_UNORM, bufferDesc.Format);
  ID3D11RenderTargetView* view = nullptr;
  ASSERT_EQ(S_OK, device->CreateRenderTargetView(buffer, nullptr, &view));
  const float green[4] = {0, 1, 0, 1};
  context->ClearRenderTargetView(view, green);
  EXPECT_EQ(0xFF00FF00u, PixelAt(ReadBack(buffer), 32, 31, 15));
  EXPECT_EQ(S_OK, chain->Present(0, 0));
  EXPECT_EQ(DXGI_ERROR_INVALID_CALL, chain->ResizeBuffers(2, 64, 64, DXGI_FORMAT_B8G8R8A8_UNORM, 0));
  view->Release();
  buffer->Release();
  EXPECT_EQ(S_OK, chain->ResizeBuffers(2, 64, 48, DXGI_FORMAT_B8G8R8A8_UNORM, 0));
  ASSERT_EQ(S_OK, chain->GetBuffer(0, &buffer));
  buffer->GetDesc(&bufferDesc);
  EXPECT_EQ(48u, bufferDesc.Height);
  buffer->Release();
  chain->Release();
}

TEST_F(DeviceTest, SwapChainPresentsIntoAHostWindow) {
  void* window = HostWindow_Create("device test", 0, 0, 40, 30, HOSTWINDOW_HIDDEN);
  if (window == nullptr) GTEST_SKIP() << "no window";
  DXGI_SWAP_CHAIN_DESC desc;
  desc.Width = 40;
  desc.Height = 30;
  desc.OutputWindow = HostWindow_Sdl(window);
  IDXGISwapChain* chain = nullptr;
  ASSERT_EQ(S_OK, device->CreateSwapChain(&desc, &chain));
  ID3D11Texture2D* buffer = nullptr;
  ASSERT_EQ(S_OK, chain->GetBuffer(0, &buffer));
  ID3D11RenderTargetView* view = nullptr;
  ASSERT_EQ(S_OK, device->CreateRenderTargetView(buffer, nullptr, &view));
  const float red[4] = {1, 0, 0, 1};
  context->ClearRenderTargetView(view, red);
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(S_OK, chain->Present(0, 0));
  // The staging copy keeps the buffer's format: bytes blue, green, red, alpha.
  EXPECT_EQ(0xFFFF0000u, PixelAt(ReadBack(buffer), 40, 20, 15));
  view->Release();
  buffer->Release();
  chain->Release();
  HostWindow_Destroy(window);
}

// A small scene (a gradient strip, a linearly filtered texture and a
// blended triangle) against a stored image, each channel within 3. Set
// UPDATE_GOLDEN=1 to write the image anew after an intended change.
TEST_F(DeviceTest, SceneMatchesTheGoldenImage) {
  const std::string golden = std::string(TEST_FIXTURES_DIR) + "/golden/device_scene.png";
  const float grey[4] = {0.25f, 0.25f, 0.25f, 1};
  context->ClearRenderTargetView(targetView, grey);
  // Colours interpolate from red at the top to blue at the bottom.
  DrawVertices({{-1, 1, 0, 0xFF0000FFu, 0, 0}, {1, 1, 0, 0xFF0000FFu, 0, 0}, {-1, 0, 0, 0xFFFF0000u, 0, 0},
                {1, 0, 0, 0xFFFF0000u, 0, 0}},
               D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
  const uint32_t image[4] = {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u};
  D3D11_TEXTURE2D_DESC desc;
  desc.Width = desc.Height = 2;
  desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
  D3D11_SUBRESOURCE_DATA data{image, 8, 0};
  ID3D11Texture2D* texture = nullptr;
  ASSERT_EQ(S_OK, device->CreateTexture2D(&desc, &data, &texture));
  ID3D11ShaderResourceView* view = nullptr;
  ASSERT_EQ(S_OK, device->CreateShaderResourceView(texture, nullptr, &view));
  D3D11_SAMPLER_DESC linear;
  ID3D11SamplerState* sampler = nullptr;
  ASSERT_EQ(S_OK, device->CreateSamplerState(&linear, &sampler));
  ID3D11PixelShader* textured = nullptr;
  ASSERT_EQ(S_OK, device->CreatePixelShader(kTexturePixelShader, strlen(kTexturePixelShader), nullptr, &textured));
  context->PSSetShaderResources(1, 1, &view);
  context->PSSetSamplers(1, 1, &sampler);
  std::swap(ps, textured);
  DrawVertices({{-1, 0, 0, 0xFFFFFFFFu, 0, 0}, {0, 0, 0, 0xFFFFFFFFu, 1, 0}, {-1, -1, 0, 0xFFFFFFFFu, 0, 1},
                {0, -1, 0, 0xFFFFFFFFu, 1, 1}},
               D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
  std::swap(ps, textured);
  D3D11_BLEND_DESC blendDesc;
  blendDesc.RenderTarget[0].BlendEnable = true;
  blendDesc.RenderTarget[0].SrcBlend = D3D11_BLEND_SRC_ALPHA;
  blendDesc.RenderTarget[0].DestBlend = D3D11_BLEND_INV_SRC_ALPHA;
  ID3D11BlendState* blend = nullptr;
  ASSERT_EQ(S_OK, device->CreateBlendState(&blendDesc, &blend));
  context->OMSetBlendState(blend, nullptr, 0xFFFFFFFFu);
  DrawVertices({{-0.5f, 0.5f, 0, 0x8000FF00u, 0, 0}, {1, 0.5f, 0, 0x8000FF00u, 0, 0}, {1, -1, 0, 0x8000FF00u, 0, 0}},
               D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
  context->OMSetBlendState(nullptr, nullptr, 0xFFFFFFFFu);
  for (D3D11Object* o : std::initializer_list<D3D11Object*>{texture, view, sampler, textured, blend}) o->Release();

  std::vector<uint8_t> pixels = ReadBack(target);
  if (std::getenv("UPDATE_GOLDEN") != nullptr) {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = out.height = kSize;
    out.format = PNG_FORMAT_RGBA;
    ASSERT_NE(0, png_image_write_to_file(&out, golden.c_str(), 0, pixels.data(), 0, nullptr));
  }
  std::vector<uint8_t> file;
  {
    FILE* f = std::fopen(golden.c_str(), "rb");
    ASSERT_NE(nullptr, f) << golden << " is missing; run with UPDATE_GOLDEN=1 to write it";
    int c;
    while ((c = std::fgetc(f)) != EOF) file.push_back(uint8_t(c));
    std::fclose(f);
  }
  int32_t w = 0, h = 0;
  uint32_t* expected = ReadPNG_Decode(file.data(), file.size(), &w, &h, false);
  ASSERT_NE(nullptr, expected);
  ASSERT_EQ(int32_t(kSize), w);
  ASSERT_EQ(int32_t(kSize), h);
  const auto* expectedBytes = reinterpret_cast<const uint8_t*>(expected);
  int worst = 0;
  for (size_t i = 0; i < pixels.size(); ++i) worst = std::max(worst, std::abs(int(pixels[i]) - int(expectedBytes[i])));
  MemoryManager::Free(expected);
  EXPECT_LE(worst, 3) << "largest channel difference from " << golden;
}

}  // namespace

// The immediate context and the swap chain over OpenGL. Internal to
// host/d3d11.
#pragma once

#include <SDL.h>

#include <map>
#include <utility>

#include "host/d3d11/GlObjects.h"

namespace gldevice {

constexpr UINT kConstantSlots = 14;
constexpr UINT kTextureSlots = 8;
constexpr UINT kColourTargets = 8;

struct LinkedProgram {
  GLuint name = 0;
  struct Attribute {
    GLint location;
    std::string semantic;
    UINT index;
  };
  std::vector<Attribute> attributes;
};

class Context final : public ID3D11DeviceContext {
 public:
  Context();
  ~Context() override;

  void OMSetRenderTargets(UINT count, ID3D11RenderTargetView* const* views, ID3D11DepthStencilView* depth) override;
  void OMSetBlendState(ID3D11BlendState* state, const float factor[4], UINT sampleMask) override;
  void OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT stencilRef) override;
  void RSSetState(ID3D11RasterizerState* state) override;
  void RSSetViewports(UINT count, const D3D11_VIEWPORT* viewports) override;
  void RSGetViewports(UINT* count, D3D11_VIEWPORT* viewports) override;
  void RSSetScissorRects(UINT count, const D3D11_RECT* rects) override;
  void IASetInputLayout(ID3D11InputLayout* layout) override;
  void IASetVertexBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers, const UINT* strides,
                          const UINT* offsets) override;
  void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) override;
  void VSSetShader(ID3D11VertexShader* shader, void*, UINT) override;
  void PSSetShader(ID3D11PixelShader* shader, void*, UINT) override;
  void VSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) override;
  void PSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) override;
  void PSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) override;
  void PSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers) override;
  void Draw(UINT count, UINT startVertex) override;
  void IASetIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset) override;
  void DrawIndexed(UINT indexCount, UINT startIndex, int32_t baseVertex) override;
  void ClearRenderTargetView(ID3D11RenderTargetView* view, const float rgba[4]) override;
  void ClearDepthStencilView(ID3D11DepthStencilView* view, UINT flags, float depth, uint8_t stencil) override;
  HRESULT Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP type, UINT flags,
              D3D11_MAPPED_SUBRESOURCE* mapped) override;
  void Unmap(ID3D11Resource* resource, UINT subresource) override;
  void UpdateSubresource(ID3D11Resource* resource, UINT subresource, const D3D11_BOX* box, const void* data,
                         UINT rowPitch, UINT depthPitch) override;
  void CopyResource(ID3D11Resource* destination, ID3D11Resource* source) override;
  void CopySubresourceRegion(ID3D11Resource* destination, UINT destinationSubresource, UINT x, UINT y, UINT z,
                             ID3D11Resource* source, UINT sourceSubresource, const D3D11_BOX* box) override;
  void ResolveSubresource(ID3D11Resource* destination, UINT destinationSubresource, ID3D11Resource* source,
                          UINT sourceSubresource, DXGI_FORMAT format) override;
  void Flush() override;
  void ClearState() override;

  // Used by the swap chain: puts a texture on the window's framebuffer.
  void BlitToWindow(Texture2D* texture, int windowWidth, int windowHeight);
  // Drops any binding of a texture that is being destroyed.
  void ForgetProgram(uint64_t stageId);

 private:
  template <class T>
  static void Hold(T*& slot, T* value) {
    if (value) value->AddRef();
    if (slot) slot->Release();
    slot = value;
  }
  void ApplyFramebuffer();
  void ApplyBlend();
  void ApplyDepthStencil();
  void ApplyRasterizer();
  void ApplyViewportAndScissor();
  bool ApplyProgramAndInputs();
  void ApplyResources();
  // Program, inputs and every state group a draw reads; false when the
  // program and the input layout do not fit.
  bool PrepareDraw();
  LinkedProgram* ProgramFor(VertexShader* vs, PixelShader* ps);
  void ReadTexture(Texture2D* source, UINT level, int x, int y, int w, int h, void* out, UINT rowPitchPixels,
                   const GlFormat& as);
  GLuint BindReadFramebuffer(Texture2D* texture, UINT level);

  GLuint drawFbo_ = 0, readFbo_ = 0, vao_ = 0, defaultSampler_ = 0;
  RenderTargetView* targets_[kColourTargets] = {};
  DepthStencilView* depth_ = nullptr;
  BlendState* blend_ = nullptr;
  float blendFactor_[4] = {};
  DepthStencilState* depthState_ = nullptr;
  UINT stencilRef_ = 0;
  RasterizerState* rasterizer_ = nullptr;
  D3D11_VIEWPORT viewport_ = {0, 0, 0, 0, 0, 1};
  UINT viewportCount_ = 0;
  D3D11_RECT scissor_ = {0, 0, 0, 0};
  InputLayout* layout_ = nullptr;
  Buffer* vertexBuffer_ = nullptr;
  UINT stride_ = 0, offset_ = 0;
  Buffer* indexBuffer_ = nullptr;
  DXGI_FORMAT indexFormat_ = DXGI_FORMAT_UNKNOWN;
  UINT indexOffset_ = 0;
  D3D11_PRIMITIVE_TOPOLOGY topology_ = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;
  VertexShader* vs_ = nullptr;
  PixelShader* ps_ = nullptr;
  Buffer* vsConstants_[kConstantSlots] = {};
  Buffer* psConstants_[kConstantSlots] = {};
  ShaderResourceView* resources_[kTextureSlots] = {};
  SamplerState* samplers_[kTextureSlots] = {};
  std::map<std::pair<uint64_t, uint64_t>, LinkedProgram> programs_;
  bool framebufferDirty_ = true;
};

class SwapChain final : public IDXGISwapChain {
 public:
  SwapChain(Context* context, SDL_Window* window, const DXGI_SWAP_CHAIN_DESC& desc);
  ~SwapChain() override;
  HRESULT Present(UINT syncInterval, UINT flags) override;
  HRESULT GetBuffer(UINT index, ID3D11Texture2D** buffer) override;
  HRESULT ResizeBuffers(UINT count, UINT width, UINT height, DXGI_FORMAT format, UINT flags) override;
  HRESULT SetFullscreenState(bool fullscreen, void* output) override;
  HRESULT GetFullscreenState(bool* fullscreen, void** output) override;
  void GetDesc(DXGI_SWAP_CHAIN_DESC* desc) override { *desc = desc_; }

 private:
  bool MakeBuffer();
  Context* context_;
  SDL_Window* window_;
  DXGI_SWAP_CHAIN_DESC desc_;
  Texture2D* buffer_ = nullptr;
  int lastInterval_ = -1;
};

// Creates the OpenGL texture of a description (no data). False on failure.
bool AllocateTexture(Texture2D* texture, const D3D11_SUBRESOURCE_DATA* initial);

}  // namespace gldevice

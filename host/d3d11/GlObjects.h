// The OpenGL objects behind the device API of host/d3d11/Device.h. Internal
// to host/d3d11.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <SDL2/SDL_opengl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/d3d11/Device.h"

namespace gldevice {

// Generation of the live OpenGL context; objects made under an older one
// must not hand their names to the new context when they are deleted.
extern uint32_t LiveGeneration;
bool ContextAlive(uint32_t generation);

// How a format is stored and transferred in OpenGL.
struct GlFormat {
  GLenum internal = 0, format = 0, type = 0;
  UINT bytesPerPixel = 0;
  bool compressed = false;
  bool depth = false;
};
bool LookupFormat(DXGI_FORMAT format, GlFormat* out);

class Texture2D final : public ID3D11Texture2D {
 public:
  explicit Texture2D(const D3D11_TEXTURE2D_DESC& desc);
  ~Texture2D() override;
  void GetDesc(D3D11_TEXTURE2D_DESC* desc) const override { *desc = desc_; }

  D3D11_TEXTURE2D_DESC desc_;
  GlFormat format_;
  GLuint name_ = 0;                // 0 for staging textures
  std::vector<uint8_t> cpu_;       // staging textures: level 0, tightly packed
  bool mapped_ = false;
  uint32_t generation_ = 0;
  UINT LevelWidth(UINT level) const { return desc_.Width >> level ? desc_.Width >> level : 1; }
  UINT LevelHeight(UINT level) const { return desc_.Height >> level ? desc_.Height >> level : 1; }
  bool IsStaging() const { return desc_.Usage == D3D11_USAGE_STAGING; }
};

class Buffer final : public ID3D11Buffer {
 public:
  explicit Buffer(const D3D11_BUFFER_DESC& desc) : desc_(desc), generation_(LiveGeneration) {}
  ~Buffer() override;
  void GetDesc(D3D11_BUFFER_DESC* desc) const override { *desc = desc_; }

  D3D11_BUFFER_DESC desc_;
  GLuint name_ = 0;
  bool mapped_ = false;
  uint32_t generation_ = 0;
};

// Views keep a reference to their texture.
class ShaderResourceView final : public ID3D11ShaderResourceView {
 public:
  explicit ShaderResourceView(Texture2D* texture) : texture_(texture) { texture_->AddRef(); }
  ~ShaderResourceView() override { texture_->Release(); }
  Texture2D* texture_;
};

class RenderTargetView final : public ID3D11RenderTargetView {
 public:
  explicit RenderTargetView(Texture2D* texture) : texture_(texture) { texture_->AddRef(); }
  ~RenderTargetView() override { texture_->Release(); }
  void GetResource(ID3D11Resource** resource) override {
    texture_->AddRef();
    *resource = texture_;
  }
  Texture2D* texture_;
};

class DepthStencilView final : public ID3D11DepthStencilView {
 public:
  explicit DepthStencilView(Texture2D* texture) : texture_(texture) { texture_->AddRef(); }
  ~DepthStencilView() override { texture_->Release(); }
  Texture2D* texture_;
};

class BlendState final : public ID3D11BlendState {
 public:
  explicit BlendState(const D3D11_BLEND_DESC& d) : desc_(d) {}
  D3D11_BLEND_DESC desc_;
};
class DepthStencilState final : public ID3D11DepthStencilState {
 public:
  explicit DepthStencilState(const D3D11_DEPTH_STENCIL_DESC& d) : desc_(d) {}
  D3D11_DEPTH_STENCIL_DESC desc_;
};
class RasterizerState final : public ID3D11RasterizerState {
 public:
  explicit RasterizerState(const D3D11_RASTERIZER_DESC& d) : desc_(d) {}
  D3D11_RASTERIZER_DESC desc_;
};
class SamplerState final : public ID3D11SamplerState {
 public:
  explicit SamplerState(GLuint name) : name_(name), generation_(LiveGeneration) {}
  ~SamplerState() override;
  GLuint name_;
  uint32_t generation_;
};

struct LayoutElement {
  std::string semantic;  // upper case
  UINT index;
  DXGI_FORMAT format;
  UINT offset;
};

class InputLayout final : public ID3D11InputLayout {
 public:
  std::vector<LayoutElement> elements_;
};

// A compiled vertex or pixel shader stage.
class ShaderStage {
 public:
  ShaderStage(GLuint name, uint64_t id) : name_(name), id_(id), generation_(LiveGeneration) {}
  ~ShaderStage();
  GLuint name_;
  uint64_t id_;  // unique, keys the linked-program cache
  uint32_t generation_;
};

class VertexShader final : public ID3D11VertexShader {
 public:
  VertexShader(GLuint name, uint64_t id) : stage_(name, id) {}
  ~VertexShader() override;
  ShaderStage stage_;
};
class PixelShader final : public ID3D11PixelShader {
 public:
  PixelShader(GLuint name, uint64_t id) : stage_(name, id) {}
  ~PixelShader() override;
  ShaderStage stage_;
};

// Semantic and index of a vertex input named like "TEXCOORD1"; index 0 when
// the name has no trailing digits. The semantic is upper-cased.
void SplitSemanticName(const std::string& name, std::string* semantic, UINT* index);
// Slot from a trailing "_<letter><digits>" suffix ("_b2", "_t1"), else 0.
UINT SlotFromSuffix(const std::string& name, char letter);

// Compiles GLSL text of one stage; 0 on failure (log to the debug console).
GLuint CompileStage(GLenum kind, const void* code, size_t length);
// Forgets the linked programs that use a shader stage.
void ForgetProgramsOf(uint64_t stageId);

}  // namespace gldevice

// The device: creation of the OpenGL context and of every resource, view,
// state object and shader, with the validation the runtime relies on.
#include "host/d3d11/Device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <regex>
#include <vector>

#include "host/d3d11/GlContext.h"
#include "host/d3d11/GlObjects.h"
#include "host/win32/DriverLeakScope.h"
#include "host/win32/SdlVideo.h"

UINT D3D11Object::Release() {
  UINT left = --refs_;
  if (left == 0) delete this;
  return left;
}

UINT DXGIFormatBytesPerPixel(DXGI_FORMAT format) {
  gldevice::GlFormat gl;
  if (!gldevice::LookupFormat(format, &gl) || gl.compressed) return 0;
  return gl.bytesPerPixel;
}

namespace gldevice {

uint32_t LiveGeneration = 0;
static bool contextLive = false;
bool ContextAlive(uint32_t generation) { return contextLive && generation == LiveGeneration; }

bool LookupFormat(DXGI_FORMAT format, GlFormat* out) {
  switch (format) {
    case DXGI_FORMAT_R8G8B8A8_UNORM: *out = {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4}; return true;
    case DXGI_FORMAT_B8G8R8A8_UNORM: *out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4}; return true;
    case DXGI_FORMAT_R16_FLOAT: *out = {GL_R16F, GL_RED, GL_HALF_FLOAT, 2}; return true;
    case DXGI_FORMAT_R32_FLOAT: *out = {GL_R32F, GL_RED, GL_FLOAT, 4}; return true;
    // Blue in the low five bits: OpenGL's 5_6_5 puts its first component (red) high.
    case DXGI_FORMAT_B5G6R5_UNORM: *out = {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2}; return true;
    case DXGI_FORMAT_D24_UNORM_S8_UINT:
      *out = {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4, false, true};
      return true;
    case DXGI_FORMAT_BC1_UNORM: *out = {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, 8, true}; return true;
    case DXGI_FORMAT_BC2_UNORM: *out = {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, 16, true}; return true;
    case DXGI_FORMAT_BC3_UNORM: *out = {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, 16, true}; return true;
    default: return false;
  }
}

Texture2D::Texture2D(const D3D11_TEXTURE2D_DESC& desc) : desc_(desc), generation_(LiveGeneration) {
  LookupFormat(desc.Format, &format_);
}

Texture2D::~Texture2D() {
  if (name_ != 0 && ContextAlive(generation_)) glDeleteTextures(1, &name_);
}

Buffer::~Buffer() {
  if (name_ != 0 && ContextAlive(generation_)) glDeleteBuffers(1, &name_);
}

SamplerState::~SamplerState() {
  if (ContextAlive(generation_)) glDeleteSamplers(1, &name_);
}

ShaderStage::~ShaderStage() {
  if (!ContextAlive(generation_)) return;
  ForgetProgramsOf(id_);
  glDeleteShader(name_);
}
VertexShader::~VertexShader() = default;
PixelShader::~PixelShader() = default;

void SplitSemanticName(const std::string& name, std::string* semantic, UINT* index) {
  size_t digits = name.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
  *semantic = name.substr(0, digits);
  for (char& c : *semantic) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  *index = digits < name.size() ? static_cast<UINT>(std::strtoul(name.c_str() + digits, nullptr, 10)) : 0;
}

UINT SlotFromSuffix(const std::string& name, char letter) {
  size_t underscore = name.rfind('_');
  if (underscore == std::string::npos || underscore + 2 >= name.size() || name[underscore + 1] != letter)
    return 0;
  const char* digits = name.c_str() + underscore + 2;
  if (*digits == 0) return 0;
  for (const char* p = digits; *p; ++p)
    if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
  return static_cast<UINT>(std::strtoul(digits, nullptr, 10));
}

static void LogToDebugConsole(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", what, text.c_str());
}

GLuint CompileStage(GLenum kind, const void* code, size_t length) {
  if (code == nullptr || length == 0) return 0;
  GLuint shader = glCreateShader(kind);
  const GLchar* text = static_cast<const GLchar*>(code);
  // A terminating zero inside the blob ends the text.
  GLint textLength = static_cast<GLint>(strnlen(text, length));
  glShaderSource(shader, 1, &text, &textLength);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint logLength = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
  std::string log(static_cast<size_t>(std::max(logLength, 1)), '\0');
  glGetShaderInfoLog(shader, logLength, nullptr, log.data());
  LogToDebugConsole("Shader compile failed", log);
  glDeleteShader(shader);
  return 0;
}

namespace {

bool IsSoftwareRenderer(const char* renderer) {
  if (renderer == nullptr) return true;
  std::string r(renderer);
  std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* mark : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swr"})
    if (r.find(mark) != std::string::npos) return true;
  return false;
}

bool ValidTextureSize(const D3D11_TEXTURE2D_DESC& d) {
  return d.Width >= 1 && d.Height >= 1 && d.Width <= 16384 && d.Height <= 16384 && d.ArraySize == 1;
}

UINT FullMipCount(UINT w, UINT h) {
  UINT levels = 1;
  for (UINT side = std::max(w, h); side > 1; side >>= 1) ++levels;
  return levels;
}

class Device final : public ID3D11Device {
 public:
  Device(SDL_Window* hidden, SDL_GLContext gl, D3D_FEATURE_LEVEL level)
      : hidden_(hidden), gl_(gl), level_(level), context_(new Context()) {}
  ~Device() override {
    context_->Release();
    contextLive = false;
    SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(gl_);
    if (hidden_) SDL_DestroyWindow(hidden_);
  }

  HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                          ID3D11Texture2D** out) override {
    if (desc == nullptr || !ValidTextureSize(*desc)) return E_INVALIDARG;
    GlFormat format;
    if (!LookupFormat(desc->Format, &format)) return E_INVALIDARG;
    if (desc->SampleDesc.Count != 1) return E_INVALIDARG;  // no multisampling offered
    D3D11_TEXTURE2D_DESC d = *desc;
    if (d.MipLevels == 0) d.MipLevels = FullMipCount(d.Width, d.Height);
    if (d.MipLevels > FullMipCount(d.Width, d.Height)) return E_INVALIDARG;
    if (d.Usage == D3D11_USAGE_STAGING && (d.BindFlags != 0 || format.compressed || d.MipLevels != 1))
      return E_INVALIDARG;
    if (d.Usage == D3D11_USAGE_IMMUTABLE && initial == nullptr) return E_INVALIDARG;
    if (out == nullptr) return S_FALSE;
    auto* texture = new Texture2D(d);
    if (d.Usage == D3D11_USAGE_STAGING) {
      texture->cpu_.assign(size_t(d.Width) * d.Height * format.bytesPerPixel, 0);
      if (initial && initial->pSysMem) {
        for (UINT row = 0; row < d.Height; ++row)
          std::memcpy(texture->cpu_.data() + size_t(row) * d.Width * format.bytesPerPixel,
                      static_cast<const uint8_t*>(initial->pSysMem) + size_t(row) * initial->SysMemPitch,
                      size_t(d.Width) * format.bytesPerPixel);
      }
    } else if (!AllocateTexture(texture, initial)) {
      texture->Release();
      return E_INVALIDARG;
    }
    *out = texture;
    return S_OK;
  }

  HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                       ID3D11Buffer** out) override {
    if (desc == nullptr || desc->ByteWidth == 0) return E_INVALIDARG;
    if ((desc->BindFlags & D3D11_BIND_CONSTANT_BUFFER) && (desc->ByteWidth % 16 != 0 || desc->ByteWidth > 65536))
      return E_INVALIDARG;
    if (desc->Usage == D3D11_USAGE_DYNAMIC && !(desc->CPUAccessFlags & D3D11_CPU_ACCESS_WRITE)) return E_INVALIDARG;
    if (desc->Usage == D3D11_USAGE_IMMUTABLE && (initial == nullptr || initial->pSysMem == nullptr))
      return E_INVALIDARG;
    if (out == nullptr) return S_FALSE;
    auto* buffer = new Buffer(*desc);
    while (glGetError() != GL_NO_ERROR) {
    }  // only this call's errors count
    glGenBuffers(1, &buffer->name_);
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer->name_);
    glBufferData(GL_COPY_WRITE_BUFFER, desc->ByteWidth, initial ? initial->pSysMem : nullptr,
                 desc->Usage == D3D11_USAGE_DYNAMIC ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
      buffer->Release();
      return E_OUTOFMEMORY;
    }
    *out = buffer;
    return S_OK;
  }

  HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_VIEW_DESC*,
                                   ID3D11ShaderResourceView** out) override {
    auto* texture = dynamic_cast<Texture2D*>(resource);
    if (texture == nullptr || !(texture->desc_.BindFlags & D3D11_BIND_SHADER_RESOURCE)) return E_INVALIDARG;
    if (out) *out = new ShaderResourceView(texture);
    return S_OK;
  }

  HRESULT CreateRenderTargetView(ID3D11Resource* resource, const D3D11_VIEW_DESC*,
                                 ID3D11RenderTargetView** out) override {
    auto* texture = dynamic_cast<Texture2D*>(resource);
    if (texture == nullptr || !(texture->desc_.BindFlags & D3D11_BIND_RENDER_TARGET) || texture->format_.depth ||
        texture->format_.compressed)
      return E_INVALIDARG;
    if (out) *out = new RenderTargetView(texture);
    return S_OK;
  }

  HRESULT CreateDepthStencilView(ID3D11Resource* resource, const D3D11_VIEW_DESC*,
                                 ID3D11DepthStencilView** out) override {
    auto* texture = dynamic_cast<Texture2D*>(resource);
    if (texture == nullptr || !(texture->desc_.BindFlags & D3D11_BIND_DEPTH_STENCIL) || !texture->format_.depth)
      return E_INVALIDARG;
    if (out) *out = new DepthStencilView(texture);
    return S_OK;
  }

  HRESULT CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** out) override {
    if (desc == nullptr) return E_INVALIDARG;
    for (const auto& target : desc->RenderTarget) {
      for (UINT factor : {UINT(target.SrcBlend), UINT(target.DestBlend), UINT(target.SrcBlendAlpha),
                          UINT(target.DestBlendAlpha)})
        if (factor < 1 || factor > 19 || factor == 12 || factor == 13) return E_INVALIDARG;
      // Colour factors are not allowed for the alpha channel.
      for (UINT factor : {UINT(target.SrcBlendAlpha), UINT(target.DestBlendAlpha)})
        if (factor == 3 || factor == 4 || factor == 9 || factor == 10) return E_INVALIDARG;
      if (target.BlendOp < 1 || target.BlendOp > 5 || target.BlendOpAlpha < 1 || target.BlendOpAlpha > 5)
        return E_INVALIDARG;
    }
    if (out) *out = new BlendState(*desc);
    return S_OK;
  }

  HRESULT CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** out) override {
    if (desc == nullptr) return E_INVALIDARG;
    for (UINT f : {UINT(desc->DepthFunc), UINT(desc->FrontFace.StencilFunc), UINT(desc->BackFace.StencilFunc)})
      if (f < 1 || f > 8) return E_INVALIDARG;
    for (const auto* face : {&desc->FrontFace, &desc->BackFace})
      for (UINT op : {UINT(face->StencilFailOp), UINT(face->StencilDepthFailOp), UINT(face->StencilPassOp)})
        if (op < 1 || op > 8) return E_INVALIDARG;
    if (out) *out = new DepthStencilState(*desc);
    return S_OK;
  }

  HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** out) override {
    if (desc == nullptr || desc->FillMode < 2 || desc->FillMode > 3 || desc->CullMode < 1 || desc->CullMode > 3)
      return E_INVALIDARG;
    if (out) *out = new RasterizerState(*desc);
    return S_OK;
  }

  HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** out) override;
  HRESULT CreateVertexShader(const void* code, size_t length, void*, ID3D11VertexShader** out) override {
    GLuint name = CompileStage(GL_VERTEX_SHADER, code, length);
    if (name == 0) return E_INVALIDARG;
    if (out == nullptr) {
      glDeleteShader(name);
      return S_FALSE;
    }
    *out = new VertexShader(name, ++nextStageId_);
    return S_OK;
  }
  HRESULT CreatePixelShader(const void* code, size_t length, void*, ID3D11PixelShader** out) override {
    GLuint name = CompileStage(GL_FRAGMENT_SHADER, code, length);
    if (name == 0) return E_INVALIDARG;
    if (out == nullptr) {
      glDeleteShader(name);
      return S_FALSE;
    }
    *out = new PixelShader(name, ++nextStageId_);
    return S_OK;
  }
  HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT count, const void* code, size_t length,
                            ID3D11InputLayout** out) override;

  HRESULT CheckMultisampleQualityLevels(DXGI_FORMAT format, UINT samples, UINT* levels) override {
    if (levels == nullptr) return E_INVALIDARG;
    GlFormat gl;
    if (!LookupFormat(format, &gl)) return E_INVALIDARG;
    // Multisampled targets are not offered: every surface is single-sampled.
    *levels = samples == 1 ? 1 : 0;
    return S_OK;
  }
  D3D_FEATURE_LEVEL GetFeatureLevel() override { return level_; }
  HRESULT GetDeviceRemovedReason() override { return S_OK; }
  void GetImmediateContext(ID3D11DeviceContext** out) override {
    context_->AddRef();
    *out = context_;
  }

  HRESULT GetAdapterDesc(DXGI_ADAPTER_DESC* desc) override {
    if (desc == nullptr) return E_INVALIDARG;
    std::memset(desc, 0, sizeof *desc);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::snprintf(desc->Description, sizeof desc->Description, "%s", renderer ? renderer : "OpenGL");
    return S_OK;
  }

  HRESULT GetOutputDesktopSize(int32_t* right, int32_t* bottom) override {
    SDL_Rect bounds;
    if (SDL_GetNumVideoDisplays() < 1 || SDL_GetDisplayBounds(0, &bounds) != 0) return DXGI_ERROR_NOT_FOUND;
    if (right) *right = bounds.x + bounds.w;
    if (bottom) *bottom = bounds.y + bounds.h;
    return S_OK;
  }

  HRESULT CreateSwapChain(const DXGI_SWAP_CHAIN_DESC* desc, IDXGISwapChain** out) override {
    if (desc == nullptr || out == nullptr) return DXGI_ERROR_INVALID_CALL;
    if (desc->Width == 0 || desc->Height == 0 || desc->Width > 16384 || desc->Height > 16384) return E_INVALIDARG;
    SDL_Window* window = static_cast<SDL_Window*>(desc->OutputWindow);
    if (window == nullptr) window = hidden_;
    if (SDL_GL_MakeCurrent(window, gl_) != 0) return DXGI_ERROR_INVALID_CALL;
    *out = new SwapChain(context_, window, *desc);
    return S_OK;
  }

 private:
  SDL_Window* hidden_;
  SDL_GLContext gl_;
  D3D_FEATURE_LEVEL level_;
  Context* context_;
  uint64_t nextStageId_ = 0;
};

GLenum AddressMode(D3D11_TEXTURE_ADDRESS_MODE mode) {
  switch (mode) {
    case D3D11_TEXTURE_ADDRESS_WRAP: return GL_REPEAT;
    case D3D11_TEXTURE_ADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3D11_TEXTURE_ADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    case D3D11_TEXTURE_ADDRESS_MIRROR_ONCE: return 0x8743;  // mirror clamp to edge
    default: return GL_CLAMP_TO_EDGE;
  }
}

HRESULT Device::CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** out) {
  if (desc == nullptr) return E_INVALIDARG;
  for (UINT mode : {UINT(desc->AddressU), UINT(desc->AddressV), UINT(desc->AddressW)})
    if (mode < 1 || mode > 5) return E_INVALIDARG;
  if (desc->MaxAnisotropy > 16) return E_INVALIDARG;
  if (out == nullptr) return S_FALSE;
  GLuint name = 0;
  glGenSamplers(1, &name);
  const UINT filter = desc->Filter;
  const bool anisotropic = (filter & 0x40) != 0;
  const bool minLinear = anisotropic || (filter & 0x10);
  const bool magLinear = anisotropic || (filter & 0x4);
  const bool mipLinear = anisotropic || (filter & 0x1);
  GLenum minFilter = minLinear ? (mipLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
                               : (mipLinear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
  glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
  glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
  glSamplerParameteri(name, GL_TEXTURE_WRAP_S, static_cast<GLint>(AddressMode(desc->AddressU)));
  glSamplerParameteri(name, GL_TEXTURE_WRAP_T, static_cast<GLint>(AddressMode(desc->AddressV)));
  glSamplerParameteri(name, GL_TEXTURE_WRAP_R, static_cast<GLint>(AddressMode(desc->AddressW)));
  glSamplerParameterf(name, GL_TEXTURE_LOD_BIAS, desc->MipLODBias);
  glSamplerParameterf(name, GL_TEXTURE_MIN_LOD, desc->MinLOD);
  glSamplerParameterf(name, GL_TEXTURE_MAX_LOD, std::min(desc->MaxLOD, 1000.0f));
  glSamplerParameterfv(name, GL_TEXTURE_BORDER_COLOR, desc->BorderColor);
  if (anisotropic && SDL_GL_ExtensionSupported("GL_EXT_texture_filter_anisotropic"))
    glSamplerParameterf(name, 0x84FE, static_cast<float>(std::max<UINT>(1, desc->MaxAnisotropy)));
  while (glGetError() != GL_NO_ERROR) {
  }
  *out = new SamplerState(name);
  return S_OK;
}

bool FormatUsableForVertices(DXGI_FORMAT f) {
  switch (f) {
    case DXGI_FORMAT_R32_FLOAT: case DXGI_FORMAT_R32G32_FLOAT: case DXGI_FORMAT_R32G32B32_FLOAT:
    case DXGI_FORMAT_R32G32B32A32_FLOAT: case DXGI_FORMAT_R8G8B8A8_UNORM: case DXGI_FORMAT_R8G8B8A8_UINT:
      return true;
    default:
      return false;
  }
}

// Names of the global `in` declarations of vertex shader text, comments
// skipped; these make the shader's input signature whether or not the
// compiler keeps them.
std::vector<std::string> DeclaredVertexInputs(const char* code, size_t length) {
  std::string text(code, strnlen(code, length));
  text = std::regex_replace(text, std::regex(R"(//[^\n]*|/\*[\s\S]*?\*/)"), " ");
  static const std::regex declaration(R"((?:^|[;}\s])in\s+(?:(?:highp|mediump|lowp)\s+)?\w+\s+(\w+)\s*;)");
  std::vector<std::string> names;
  for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it)
    names.push_back((*it)[1].str());
  return names;
}

HRESULT Device::CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT count, const void* code,
                                  size_t length, ID3D11InputLayout** out) {
  if (elements == nullptr || count == 0 || count > 32) return E_INVALIDARG;
  auto layout = std::make_unique<InputLayout>();
  for (UINT i = 0; i < count; ++i) {
    const auto& e = elements[i];
    if (e.SemanticName == nullptr || e.InputSlot != 0 || !FormatUsableForVertices(e.Format)) return E_INVALIDARG;
    LayoutElement element{e.SemanticName, e.SemanticIndex, e.Format, e.AlignedByteOffset};
    for (char& c : element.semantic) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    layout->elements_.push_back(element);
  }
  // Every input the vertex shader declares must come from an element.
  GLuint stage = CompileStage(GL_VERTEX_SHADER, code, length);
  if (stage == 0) return E_INVALIDARG;
  glDeleteShader(stage);
  for (const std::string& input : DeclaredVertexInputs(static_cast<const char*>(code), length)) {
    std::string semantic;
    UINT index = 0;
    SplitSemanticName(input, &semantic, &index);
    bool found = std::any_of(layout->elements_.begin(), layout->elements_.end(), [&](const LayoutElement& e) {
      return e.semantic == semantic && e.index == index;
    });
    if (!found) return E_INVALIDARG;
  }
  if (out == nullptr) return S_FALSE;
  *out = layout.release();
  return S_OK;
}

D3D_FEATURE_LEVEL ChooseLevel(const D3D_FEATURE_LEVEL* levels, UINT count, bool* ok) {
  static const D3D_FEATURE_LEVEL defaults[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1,
                                               D3D_FEATURE_LEVEL_10_0, D3D_FEATURE_LEVEL_9_3,
                                               D3D_FEATURE_LEVEL_9_2, D3D_FEATURE_LEVEL_9_1};
  if (levels == nullptr || count == 0) {
    levels = defaults;
    count = 6;
  }
  for (UINT i = 0; i < count; ++i) {
    if (levels[i] <= D3D_FEATURE_LEVEL_11_0) {
      *ok = true;
      return levels[i];
    }
  }
  *ok = false;
  return D3D_FEATURE_LEVEL_11_0;
}

bool HasClipControl() {
  int major = 0, minor = 0;
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (version && std::sscanf(version, "%d.%d", &major, &minor) == 2 && (major > 4 || (major == 4 && minor >= 5)))
    return true;
  return SDL_GL_ExtensionSupported("GL_ARB_clip_control") == SDL_TRUE;
}

}  // namespace
}  // namespace gldevice

HRESULT D3D11CreateDevice(void*, D3D_DRIVER_TYPE driverType, void*, UINT, const D3D_FEATURE_LEVEL* levels,
                          UINT levelCount, UINT, ID3D11Device** device, D3D_FEATURE_LEVEL* level,
                          ID3D11DeviceContext** context) {
  using namespace gldevice;
  if (device) *device = nullptr;
  if (context) *context = nullptr;
  if (driverType != D3D_DRIVER_TYPE_HARDWARE && driverType != D3D_DRIVER_TYPE_WARP) return E_INVALIDARG;
  bool levelOk = false;
  D3D_FEATURE_LEVEL chosen = ChooseLevel(levels, levelCount, &levelOk);
  if (!levelOk) return E_INVALIDARG;
  if (contextLive) return DXGI_ERROR_UNSUPPORTED;  // one device per process
  if (!HostEnsureSdlVideo()) return DXGI_ERROR_UNSUPPORTED;

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_Window* hidden = nullptr;
  SDL_GLContext gl = nullptr;
  {
    DriverLeakScope driverLoading;
    hidden = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (hidden != nullptr) gl = SDL_GL_CreateContext(hidden);
    PinGraphicsDriverLibraries();
  }
  if (hidden == nullptr) return DXGI_ERROR_UNSUPPORTED;
  if (gl == nullptr) {
    SDL_DestroyWindow(hidden);
    return DXGI_ERROR_UNSUPPORTED;
  }
  SDL_GL_MakeCurrent(hidden, gl);
  const bool software = IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  const bool usable = HasClipControl() && (driverType == D3D_DRIVER_TYPE_WARP || !software);
  if (!usable) {
    SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(hidden);
    return DXGI_ERROR_UNSUPPORTED;
  }
  glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
  ++LiveGeneration;
  contextLive = true;
  auto* created = new Device(hidden, gl, chosen);
  if (level) *level = chosen;
  if (context) created->GetImmediateContext(context);
  if (device)
    *device = created;
  else
    created->Release();
  return S_OK;
}

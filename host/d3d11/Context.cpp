// The immediate context: binds resources and state, draws, clears, maps,
// uploads and copies, over OpenGL with the origin at the top left.
#include <algorithm>
#include <cstring>
#include <vector>

#include "host/d3d11/GlContext.h"

namespace gldevice {

static Context* liveContext = nullptr;

void ForgetProgramsOf(uint64_t stageId) {
  if (liveContext) liveContext->ForgetProgram(stageId);
}

bool AllocateTexture(Texture2D* texture, const D3D11_SUBRESOURCE_DATA* initial) {
  const auto& d = texture->desc_;
  const GlFormat& f = texture->format_;
  while (glGetError() != GL_NO_ERROR) {
  }
  glGenTextures(1, &texture->name_);
  glBindTexture(GL_TEXTURE_2D, texture->name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(d.MipLevels - 1));
  for (UINT level = 0; level < d.MipLevels; ++level) {
    const GLsizei w = static_cast<GLsizei>(texture->LevelWidth(level));
    const GLsizei h = static_cast<GLsizei>(texture->LevelHeight(level));
    const D3D11_SUBRESOURCE_DATA* data = initial ? &initial[level] : nullptr;
    if (f.compressed) {
      GLsizei bytes = ((w + 3) / 4) * ((h + 3) / 4) * static_cast<GLsizei>(f.bytesPerPixel);
      std::vector<uint8_t> zeros;
      const void* pixels = data ? data->pSysMem : nullptr;
      if (pixels == nullptr) {
        zeros.assign(static_cast<size_t>(bytes), 0);
        pixels = zeros.data();
      }
      glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), f.internal, w, h, 0, bytes, pixels);
      continue;
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH,
                  data && data->SysMemPitch ? static_cast<GLint>(data->SysMemPitch / f.bytesPerPixel) : 0);
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(f.internal), w, h, 0, f.format,
                 f.type, data ? data->pSysMem : nullptr);
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  return glGetError() == GL_NO_ERROR;
}

namespace {

GLenum BlendFactor(UINT factor) {
  switch (factor) {
    case D3D11_BLEND_ONE: return GL_ONE;
    case D3D11_BLEND_SRC_COLOR: return GL_SRC_COLOR;
    case D3D11_BLEND_INV_SRC_COLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3D11_BLEND_SRC_ALPHA: return GL_SRC_ALPHA;
    case D3D11_BLEND_INV_SRC_ALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3D11_BLEND_DEST_ALPHA: return GL_DST_ALPHA;
    case D3D11_BLEND_INV_DEST_ALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3D11_BLEND_DEST_COLOR: return GL_DST_COLOR;
    case D3D11_BLEND_INV_DEST_COLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3D11_BLEND_SRC_ALPHA_SAT: return GL_SRC_ALPHA_SATURATE;
    case D3D11_BLEND_BLEND_FACTOR: return GL_CONSTANT_COLOR;
    case D3D11_BLEND_INV_BLEND_FACTOR: return GL_ONE_MINUS_CONSTANT_COLOR;
    default: return GL_ZERO;
  }
}

GLenum BlendOperation(UINT op) {
  switch (op) {
    case D3D11_BLEND_OP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case D3D11_BLEND_OP_REV_SUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case D3D11_BLEND_OP_MIN: return GL_MIN;
    case D3D11_BLEND_OP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
  }
}

GLenum Compare(UINT f) {
  static const GLenum table[] = {GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL,
                                 GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
  return f <= 8 ? table[f] : GL_ALWAYS;
}

GLenum StencilOperation(UINT op) {
  static const GLenum table[] = {GL_KEEP, GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR,
                                 GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
  return op <= 8 ? table[op] : GL_KEEP;
}

// The GL mode of a topology; kNoTopology for one GL cannot draw (GL_POINTS
// is 0, so 0 cannot mean "none").
constexpr GLenum kNoTopology = ~GLenum(0);

GLenum Topology(D3D11_PRIMITIVE_TOPOLOGY t) {
  switch (t) {
    case D3D11_PRIMITIVE_TOPOLOGY_POINTLIST: return GL_POINTS;
    case D3D11_PRIMITIVE_TOPOLOGY_LINELIST: return GL_LINES;
    case D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP: return GL_LINE_STRIP;
    case D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST: return GL_TRIANGLES;
    case D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    default: return kNoTopology;
  }
}

struct VertexAttributeFormat {
  GLint components;
  GLenum type;
  bool normalised;
  bool integer;
};

VertexAttributeFormat AttributeFormat(DXGI_FORMAT f) {
  switch (f) {
    case DXGI_FORMAT_R32_FLOAT: return {1, GL_FLOAT, false, false};
    case DXGI_FORMAT_R32G32_FLOAT: return {2, GL_FLOAT, false, false};
    case DXGI_FORMAT_R32G32B32_FLOAT: return {3, GL_FLOAT, false, false};
    case DXGI_FORMAT_R8G8B8A8_UNORM: return {4, GL_UNSIGNED_BYTE, true, false};
    case DXGI_FORMAT_R8G8B8A8_UINT: return {4, GL_UNSIGNED_BYTE, false, true};
    default: return {4, GL_FLOAT, false, false};
  }
}

// Objects made on an earlier device are ignored, as if unbound: their names
// mean nothing (or something else) to the current context.
template <class T>
GLuint LiveName(const T* object) {
  return object && ContextAlive(object->generation_) ? object->name_ : 0;
}

void DrainErrors() {
  while (glGetError() != GL_NO_ERROR) {
  }
}

}  // namespace

Context::Context() {
  liveContext = this;
  glGenFramebuffers(1, &drawFbo_);
  glGenFramebuffers(1, &readFbo_);
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenSamplers(1, &defaultSampler_);
  glSamplerParameteri(defaultSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glSamplerParameteri(defaultSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(defaultSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(defaultSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

Context::~Context() {
  ClearState();
  programs_.clear();
  if (liveContext == this) {
    liveContext = nullptr;
    if (ContextAlive(LiveGeneration)) {
      glDeleteFramebuffers(1, &drawFbo_);
      glDeleteFramebuffers(1, &readFbo_);
      glDeleteVertexArrays(1, &vao_);
      glDeleteSamplers(1, &defaultSampler_);
    }
  }
}

void Context::ClearState() {
  for (auto*& t : targets_) Hold<RenderTargetView>(t, nullptr);
  Hold<DepthStencilView>(depth_, nullptr);
  Hold<BlendState>(blend_, nullptr);
  Hold<DepthStencilState>(depthState_, nullptr);
  Hold<RasterizerState>(rasterizer_, nullptr);
  Hold<InputLayout>(layout_, nullptr);
  Hold<Buffer>(vertexBuffer_, nullptr);
  Hold<Buffer>(indexBuffer_, nullptr);
  Hold<VertexShader>(vs_, nullptr);
  Hold<PixelShader>(ps_, nullptr);
  for (auto*& b : vsConstants_) Hold<Buffer>(b, nullptr);
  for (auto*& b : psConstants_) Hold<Buffer>(b, nullptr);
  for (auto*& r : resources_) Hold<ShaderResourceView>(r, nullptr);
  for (auto*& s : samplers_) Hold<SamplerState>(s, nullptr);
  std::fill(std::begin(blendFactor_), std::end(blendFactor_), 0.0f);
  stencilRef_ = 0;
  viewportCount_ = 0;
  scissor_ = {0, 0, 0, 0};
  topology_ = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;
  framebufferDirty_ = true;
}

void Context::ForgetProgram(uint64_t stageId) {
  for (auto it = programs_.begin(); it != programs_.end();) {
    if (it->first.first == stageId || it->first.second == stageId) {
      if (ContextAlive(LiveGeneration)) glDeleteProgram(it->second.name);
      it = programs_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- binding ----

void Context::OMSetRenderTargets(UINT count, ID3D11RenderTargetView* const* views, ID3D11DepthStencilView* depth) {
  for (UINT i = 0; i < kColourTargets; ++i)
    Hold(targets_[i], i < count && views ? static_cast<RenderTargetView*>(views[i]) : nullptr);
  Hold(depth_, static_cast<DepthStencilView*>(depth));
  framebufferDirty_ = true;
}

void Context::OMSetBlendState(ID3D11BlendState* state, const float factor[4], UINT) {
  Hold(blend_, static_cast<BlendState*>(state));
  for (int i = 0; i < 4; ++i) blendFactor_[i] = factor ? factor[i] : 0.0f;
}

void Context::OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT stencilRef) {
  Hold(depthState_, static_cast<DepthStencilState*>(state));
  stencilRef_ = stencilRef;
}

void Context::RSSetState(ID3D11RasterizerState* state) { Hold(rasterizer_, static_cast<RasterizerState*>(state)); }

void Context::RSSetViewports(UINT count, const D3D11_VIEWPORT* viewports) {
  viewportCount_ = count > 0 && viewports ? 1 : 0;
  if (viewportCount_) viewport_ = viewports[0];
}

void Context::RSGetViewports(UINT* count, D3D11_VIEWPORT* viewports) {
  if (count == nullptr) return;
  if (viewports && *count >= 1 && viewportCount_) viewports[0] = viewport_;
  *count = viewportCount_;
}

void Context::RSSetScissorRects(UINT count, const D3D11_RECT* rects) {
  scissor_ = count > 0 && rects ? rects[0] : D3D11_RECT{0, 0, 0, 0};
}

void Context::IASetInputLayout(ID3D11InputLayout* layout) { Hold(layout_, static_cast<InputLayout*>(layout)); }

void Context::IASetVertexBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers, const UINT* strides,
                                 const UINT* offsets) {
  if (startSlot != 0 || count == 0) return;
  Hold(vertexBuffer_, buffers ? static_cast<Buffer*>(buffers[0]) : nullptr);
  stride_ = strides ? strides[0] : 0;
  offset_ = offsets ? offsets[0] : 0;
}

void Context::IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) { topology_ = topology; }
void Context::VSSetShader(ID3D11VertexShader* shader, void*, UINT) { Hold(vs_, static_cast<VertexShader*>(shader)); }
void Context::PSSetShader(ID3D11PixelShader* shader, void*, UINT) { Hold(ps_, static_cast<PixelShader*>(shader)); }

void Context::VSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) {
  for (UINT i = 0; i < count && startSlot + i < kConstantSlots; ++i)
    Hold(vsConstants_[startSlot + i], buffers ? static_cast<Buffer*>(buffers[i]) : nullptr);
}

void Context::PSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) {
  for (UINT i = 0; i < count && startSlot + i < kConstantSlots; ++i)
    Hold(psConstants_[startSlot + i], buffers ? static_cast<Buffer*>(buffers[i]) : nullptr);
}

void Context::PSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) {
  for (UINT i = 0; i < count && startSlot + i < kTextureSlots; ++i)
    Hold(resources_[startSlot + i], views ? static_cast<ShaderResourceView*>(views[i]) : nullptr);
}

void Context::PSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers) {
  for (UINT i = 0; i < count && startSlot + i < kTextureSlots; ++i)
    Hold(samplers_[startSlot + i], samplers ? static_cast<SamplerState*>(samplers[i]) : nullptr);
}

// ---- applying state ----

void Context::ApplyFramebuffer() {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo_);
  if (!framebufferDirty_) return;
  GLenum buffers[kColourTargets];
  for (UINT i = 0; i < kColourTargets; ++i) {
    GLuint name = targets_[i] ? targets_[i]->texture_->name_ : 0;
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, name, 0);
    buffers[i] = name ? GL_COLOR_ATTACHMENT0 + i : GL_NONE;
  }
  glDrawBuffers(kColourTargets, buffers);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                         depth_ ? depth_->texture_->name_ : 0, 0);
  framebufferDirty_ = false;
}

void Context::ApplyBlend() {
  static const D3D11_BLEND_DESC defaults;
  const D3D11_BLEND_DESC& desc = blend_ ? blend_->desc_ : defaults;
  for (UINT i = 0; i < kColourTargets; ++i) {
    const auto& t = desc.RenderTarget[desc.IndependentBlendEnable ? i : 0];
    if (t.BlendEnable) {
      glEnablei(GL_BLEND, i);
      glBlendFuncSeparatei(i, BlendFactor(t.SrcBlend), BlendFactor(t.DestBlend), BlendFactor(t.SrcBlendAlpha),
                           BlendFactor(t.DestBlendAlpha));
      glBlendEquationSeparatei(i, BlendOperation(t.BlendOp), BlendOperation(t.BlendOpAlpha));
    } else {
      glDisablei(GL_BLEND, i);
    }
    const uint8_t m = t.RenderTargetWriteMask;
    glColorMaski(i, m & 1, (m >> 1) & 1, (m >> 2) & 1, (m >> 3) & 1);
  }
  glBlendColor(blendFactor_[0], blendFactor_[1], blendFactor_[2], blendFactor_[3]);
  if (desc.AlphaToCoverageEnable)
    glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
  else
    glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
}

void Context::ApplyDepthStencil() {
  static const D3D11_DEPTH_STENCIL_DESC defaults;
  const D3D11_DEPTH_STENCIL_DESC& d = depthState_ ? depthState_->desc_ : defaults;
  // Without a depth target there is nothing to test against.
  const bool hasDepth = depth_ != nullptr;
  if (d.DepthEnable && hasDepth) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(Compare(d.DepthFunc));
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(d.DepthWriteMask == D3D11_DEPTH_WRITE_MASK_ALL ? GL_TRUE : GL_FALSE);
  if (d.StencilEnable && hasDepth) {
    glEnable(GL_STENCIL_TEST);
    const GLint ref = static_cast<GLint>(stencilRef_ & 0xFF);
    glStencilFuncSeparate(GL_FRONT, Compare(d.FrontFace.StencilFunc), ref, d.StencilReadMask);
    glStencilFuncSeparate(GL_BACK, Compare(d.BackFace.StencilFunc), ref, d.StencilReadMask);
    glStencilOpSeparate(GL_FRONT, StencilOperation(d.FrontFace.StencilFailOp),
                        StencilOperation(d.FrontFace.StencilDepthFailOp), StencilOperation(d.FrontFace.StencilPassOp));
    glStencilOpSeparate(GL_BACK, StencilOperation(d.BackFace.StencilFailOp),
                        StencilOperation(d.BackFace.StencilDepthFailOp), StencilOperation(d.BackFace.StencilPassOp));
    glStencilMask(d.StencilWriteMask);
  } else {
    glDisable(GL_STENCIL_TEST);
  }
}

void Context::ApplyRasterizer() {
  static const D3D11_RASTERIZER_DESC defaults;
  const D3D11_RASTERIZER_DESC& d = rasterizer_ ? rasterizer_->desc_ : defaults;
  glPolygonMode(GL_FRONT_AND_BACK, d.FillMode == D3D11_FILL_WIREFRAME ? GL_LINE : GL_FILL);
  if (d.CullMode == D3D11_CULL_NONE) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(d.CullMode == D3D11_CULL_FRONT ? GL_FRONT : GL_BACK);
  }
  // Winding is judged on screen (y down), as the origin is the top left.
  glFrontFace(d.FrontCounterClockwise ? GL_CCW : GL_CW);
  if (d.DepthClipEnable)
    glDisable(GL_DEPTH_CLAMP);
  else
    glEnable(GL_DEPTH_CLAMP);
  if (d.DepthBias != 0 || d.SlopeScaledDepthBias != 0.0f) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(d.SlopeScaledDepthBias, static_cast<float>(d.DepthBias));
  } else {
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  if (d.ScissorEnable) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissor_.left, scissor_.top, std::max(0, scissor_.right - scissor_.left),
              std::max(0, scissor_.bottom - scissor_.top));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

void Context::ApplyViewportAndScissor() {
  if (viewportCount_ == 0) {
    glViewport(0, 0, 0, 0);
    return;
  }
  glViewport(static_cast<GLint>(viewport_.TopLeftX), static_cast<GLint>(viewport_.TopLeftY),
             static_cast<GLsizei>(viewport_.Width), static_cast<GLsizei>(viewport_.Height));
  glDepthRange(viewport_.MinDepth, viewport_.MaxDepth);
}

LinkedProgram* Context::ProgramFor(VertexShader* vs, PixelShader* ps) {
  auto key = std::make_pair(vs->stage_.id_, ps->stage_.id_);
  auto found = programs_.find(key);
  if (found != programs_.end()) return found->second.name ? &found->second : nullptr;
  LinkedProgram& program = programs_[key];
  GLuint name = glCreateProgram();
  glAttachShader(name, vs->stage_.name_);
  glAttachShader(name, ps->stage_.name_);
  glLinkProgram(name);
  GLint linked = GL_FALSE;
  glGetProgramiv(name, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(name, sizeof log, nullptr, log);
    std::fprintf(stderr, "Shader link failed: %s\n", log);
    glDeleteProgram(name);
    return nullptr;  // remembered as failed: not linked again
  }
  program.name = name;
  glUseProgram(name);
  GLint count = 0;
  glGetProgramiv(name, GL_ACTIVE_ATTRIBUTES, &count);
  for (GLint a = 0; a < count; ++a) {
    char text[256];
    GLint size = 0;
    GLenum type = 0;
    glGetActiveAttrib(name, static_cast<GLuint>(a), sizeof text, nullptr, &size, &type, text);
    if (std::strncmp(text, "gl_", 3) == 0) continue;
    LinkedProgram::Attribute attribute{glGetAttribLocation(name, text), {}, 0};
    SplitSemanticName(text, &attribute.semantic, &attribute.index);
    program.attributes.push_back(attribute);
  }
  glGetProgramiv(name, GL_ACTIVE_UNIFORM_BLOCKS, &count);
  for (GLint b = 0; b < count; ++b) {
    char text[256];
    glGetActiveUniformBlockName(name, static_cast<GLuint>(b), sizeof text, nullptr, text);
    GLint byVertex = 0;
    glGetActiveUniformBlockiv(name, static_cast<GLuint>(b), GL_UNIFORM_BLOCK_REFERENCED_BY_VERTEX_SHADER, &byVertex);
    UINT slot = std::min<UINT>(SlotFromSuffix(text, 'b'), kConstantSlots - 1);
    glUniformBlockBinding(name, static_cast<GLuint>(b), byVertex ? slot : kConstantSlots + slot);
  }
  glGetProgramiv(name, GL_ACTIVE_UNIFORMS, &count);
  for (GLint u = 0; u < count; ++u) {
    char text[256];
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(name, static_cast<GLuint>(u), sizeof text, nullptr, &size, &type, text);
    if (type != GL_SAMPLER_2D && type != GL_SAMPLER_2D_SHADOW && type != GL_INT_SAMPLER_2D &&
        type != GL_UNSIGNED_INT_SAMPLER_2D)
      continue;
    GLint location = glGetUniformLocation(name, text);
    glUniform1i(location, static_cast<GLint>(std::min<UINT>(SlotFromSuffix(text, 't'), kTextureSlots - 1)));
  }
  return &program;
}

bool Context::ApplyProgramAndInputs() {
  if (vs_ == nullptr || ps_ == nullptr || layout_ == nullptr || LiveName(vertexBuffer_) == 0) return false;
  if (!ContextAlive(vs_->stage_.generation_) || !ContextAlive(ps_->stage_.generation_)) return false;
  LinkedProgram* program = ProgramFor(vs_, ps_);
  if (program == nullptr) return false;
  glUseProgram(program->name);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_->name_);
  static GLint enabledMax = 0;
  for (GLint i = 0; i < enabledMax; ++i) glDisableVertexAttribArray(static_cast<GLuint>(i));
  for (const auto& attribute : program->attributes) {
    if (attribute.location < 0) continue;
    auto element = std::find_if(layout_->elements_.begin(), layout_->elements_.end(), [&](const LayoutElement& e) {
      return e.semantic == attribute.semantic && e.index == attribute.index;
    });
    if (element == layout_->elements_.end()) return false;
    const VertexAttributeFormat f = AttributeFormat(element->format);
    const GLuint location = static_cast<GLuint>(attribute.location);
    const auto* offset = reinterpret_cast<const void*>(static_cast<uintptr_t>(offset_ + element->offset));
    glEnableVertexAttribArray(location);
    enabledMax = std::max(enabledMax, attribute.location + 1);
    if (f.integer)
      glVertexAttribIPointer(location, f.components, f.type, static_cast<GLsizei>(stride_), offset);
    else
      glVertexAttribPointer(location, f.components, f.type, f.normalised, static_cast<GLsizei>(stride_), offset);
  }
  for (UINT slot = 0; slot < kConstantSlots; ++slot) {
    glBindBufferBase(GL_UNIFORM_BUFFER, slot, LiveName(vsConstants_[slot]));
    glBindBufferBase(GL_UNIFORM_BUFFER, kConstantSlots + slot, LiveName(psConstants_[slot]));
  }
  return true;
}

void Context::ApplyResources() {
  for (UINT slot = 0; slot < kTextureSlots; ++slot) {
    glActiveTexture(GL_TEXTURE0 + slot);
    glBindTexture(GL_TEXTURE_2D, resources_[slot] ? LiveName(resources_[slot]->texture_) : 0);
    const bool liveSampler = samplers_[slot] && ContextAlive(samplers_[slot]->generation_);
    glBindSampler(slot, liveSampler ? samplers_[slot]->name_ : defaultSampler_);
  }
  glActiveTexture(GL_TEXTURE0);
}

bool Context::PrepareDraw() {
  if (!ApplyProgramAndInputs()) return false;
  ApplyFramebuffer();
  ApplyBlend();
  ApplyDepthStencil();
  ApplyRasterizer();
  ApplyViewportAndScissor();
  ApplyResources();
  return true;
}

void Context::Draw(UINT count, UINT startVertex) {
  const GLenum mode = Topology(topology_);
  if (count == 0 || mode == kNoTopology || !PrepareDraw()) return;
  glDrawArrays(mode, static_cast<GLint>(startVertex), static_cast<GLsizei>(count));
}

void Context::IASetIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset) {
  Hold(indexBuffer_, static_cast<Buffer*>(buffer));
  indexFormat_ = format;
  indexOffset_ = offset;
}

void Context::DrawIndexed(UINT indexCount, UINT startIndex, int32_t baseVertex) {
  const GLenum mode = Topology(topology_);
  const bool wide = indexFormat_ == DXGI_FORMAT_R32_UINT;
  if (indexCount == 0 || mode == kNoTopology || indexBuffer_ == nullptr ||
      (!wide && indexFormat_ != DXGI_FORMAT_R16_UINT) || !PrepareDraw())
    return;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, LiveName(indexBuffer_));
  const uintptr_t offset = indexOffset_ + uintptr_t(startIndex) * (wide ? 4 : 2);
  glDrawElementsBaseVertex(mode, static_cast<GLsizei>(indexCount), wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(offset), baseVertex);
}

// ---- clearing ----

void Context::ClearRenderTargetView(ID3D11RenderTargetView* view, const float rgba[4]) {
  auto* target = static_cast<RenderTargetView*>(view);
  if (target == nullptr || rgba == nullptr) return;
  glDisable(GL_SCISSOR_TEST);
  // Clearing a target that is bound for drawing goes through the drawing
  // framebuffer: the driver can then fold the clear into the frame it is
  // building instead of finishing that frame, filling memory on its own and
  // starting again (most frames clear the target they draw into).
  for (UINT i = 0; i < kColourTargets; ++i) {
    if (targets_[i] != target) continue;
    ApplyFramebuffer();
    glColorMaski(i, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearBufferfv(GL_COLOR, static_cast<GLint>(i), rgba);
    return;
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, readFbo_);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->texture_->name_, 0);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
  GLenum buffer = GL_COLOR_ATTACHMENT0;
  glDrawBuffers(1, &buffer);
  glColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearBufferfv(GL_COLOR, 0, rgba);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo_);
}

void Context::ClearDepthStencilView(ID3D11DepthStencilView* view, UINT flags, float depth, uint8_t stencil) {
  auto* target = static_cast<DepthStencilView*>(view);
  if (target == nullptr || (flags & (D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL)) == 0) return;
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  // As for colour: a bound depth buffer is cleared where it is drawn.
  const bool bound = target == depth_;
  if (bound) {
    ApplyFramebuffer();
  } else {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, readFbo_);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, target->texture_->name_,
                           0);
  }
  const GLint s = stencil;
  if ((flags & D3D11_CLEAR_DEPTH) && (flags & D3D11_CLEAR_STENCIL))
    glClearBufferfi(GL_DEPTH_STENCIL, 0, depth, s);
  else if (flags & D3D11_CLEAR_DEPTH)
    glClearBufferfv(GL_DEPTH, 0, &depth);
  else
    glClearBufferiv(GL_STENCIL, 0, &s);
  if (bound) return;
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo_);
}

// ---- memory access ----

HRESULT Context::Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP type, UINT,
                     D3D11_MAPPED_SUBRESOURCE* mapped) {
  if (resource == nullptr || mapped == nullptr) return E_INVALIDARG;
  if (auto* buffer = dynamic_cast<Buffer*>(resource)) {
    if (buffer->desc_.Usage != D3D11_USAGE_DYNAMIC || buffer->mapped_ || subresource != 0) return E_INVALIDARG;
    if (type != D3D11_MAP_WRITE_DISCARD && type != D3D11_MAP_WRITE_NO_OVERWRITE) return E_INVALIDARG;
    GLbitfield access = GL_MAP_WRITE_BIT | (type == D3D11_MAP_WRITE_DISCARD ? GL_MAP_INVALIDATE_BUFFER_BIT
                                                                            : GL_MAP_UNSYNCHRONIZED_BIT);
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer->name_);
    void* data = glMapBufferRange(GL_COPY_WRITE_BUFFER, 0, buffer->desc_.ByteWidth, access);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    if (data == nullptr) return E_OUTOFMEMORY;
    buffer->mapped_ = true;
    mapped->pData = data;
    mapped->RowPitch = mapped->DepthPitch = buffer->desc_.ByteWidth;
    return S_OK;
  }
  auto* texture = dynamic_cast<Texture2D*>(resource);
  if (texture == nullptr || !texture->IsStaging() || subresource != 0 || texture->mapped_) return E_INVALIDARG;
  if (type == D3D11_MAP_WRITE_DISCARD || type == D3D11_MAP_WRITE_NO_OVERWRITE || type < D3D11_MAP_READ)
    return E_INVALIDARG;
  texture->mapped_ = true;
  mapped->pData = texture->cpu_.data();
  mapped->RowPitch = texture->desc_.Width * texture->format_.bytesPerPixel;
  mapped->DepthPitch = mapped->RowPitch * texture->desc_.Height;
  return S_OK;
}

void Context::Unmap(ID3D11Resource* resource, UINT) {
  if (auto* buffer = dynamic_cast<Buffer*>(resource)) {
    if (!buffer->mapped_) return;
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer->name_);
    glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    buffer->mapped_ = false;
  } else if (auto* texture = dynamic_cast<Texture2D*>(resource)) {
    texture->mapped_ = false;
  }
}

void Context::UpdateSubresource(ID3D11Resource* resource, UINT subresource, const D3D11_BOX* box, const void* data,
                                UINT rowPitch, UINT) {
  if (resource == nullptr || data == nullptr) return;
  if (auto* buffer = dynamic_cast<Buffer*>(resource)) {
    if (buffer->desc_.Usage != D3D11_USAGE_DEFAULT) return;
    UINT from = box ? box->left : 0;
    UINT to = box ? std::min(box->right, buffer->desc_.ByteWidth) : buffer->desc_.ByteWidth;
    if (from >= to) return;
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer->name_);
    glBufferSubData(GL_COPY_WRITE_BUFFER, from, to - from, data);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    return;
  }
  auto* texture = dynamic_cast<Texture2D*>(resource);
  if (texture == nullptr || subresource >= texture->desc_.MipLevels || texture->format_.compressed) return;
  const UINT levelW = texture->LevelWidth(subresource), levelH = texture->LevelHeight(subresource);
  UINT left = box ? box->left : 0, top = box ? box->top : 0;
  UINT right = box ? std::min(box->right, levelW) : levelW, bottom = box ? std::min(box->bottom, levelH) : levelH;
  if (left >= right || top >= bottom) return;
  const UINT bpp = texture->format_.bytesPerPixel;
  if (texture->IsStaging()) {
    for (UINT row = top; row < bottom; ++row)
      std::memcpy(texture->cpu_.data() + (size_t(row) * levelW + left) * bpp,
                  static_cast<const uint8_t*>(data) + size_t(row - top) * rowPitch, size_t(right - left) * bpp);
    return;
  }
  glBindTexture(GL_TEXTURE_2D, texture->name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPitch ? static_cast<GLint>(rowPitch / bpp) : 0);
  glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(subresource), static_cast<GLint>(left), static_cast<GLint>(top),
                  static_cast<GLsizei>(right - left), static_cast<GLsizei>(bottom - top), texture->format_.format,
                  texture->format_.type, data);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

GLuint Context::BindReadFramebuffer(Texture2D* texture, UINT level) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_);
  const bool depth = texture->format_.depth;
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, depth ? 0 : texture->name_,
                         static_cast<GLint>(level));
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                         depth ? texture->name_ : 0, static_cast<GLint>(level));
  glReadBuffer(depth ? GL_NONE : GL_COLOR_ATTACHMENT0);
  return readFbo_;
}

void Context::ReadTexture(Texture2D* source, UINT level, int x, int y, int w, int h, void* out,
                          UINT rowPitchPixels, const GlFormat& as) {
  BindReadFramebuffer(source, level);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(rowPitchPixels));
  glReadPixels(x, y, w, h, as.format, as.type, out);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void Context::CopyResource(ID3D11Resource* destination, ID3D11Resource* source) {
  auto* dst = dynamic_cast<Texture2D*>(destination);
  auto* src = dynamic_cast<Texture2D*>(source);
  if (dst && src) {
    if (dst->desc_.Width != src->desc_.Width || dst->desc_.Height != src->desc_.Height) return;
    CopySubresourceRegion(destination, 0, 0, 0, 0, source, 0, nullptr);
    return;
  }
  auto* dstBuffer = dynamic_cast<Buffer*>(destination);
  auto* srcBuffer = dynamic_cast<Buffer*>(source);
  if (dstBuffer && srcBuffer && dstBuffer->desc_.ByteWidth == srcBuffer->desc_.ByteWidth) {
    glBindBuffer(GL_COPY_READ_BUFFER, srcBuffer->name_);
    glBindBuffer(GL_COPY_WRITE_BUFFER, dstBuffer->name_);
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0, srcBuffer->desc_.ByteWidth);
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
  }
}

void Context::CopySubresourceRegion(ID3D11Resource* destination, UINT destinationSubresource, UINT x, UINT y, UINT,
                                    ID3D11Resource* source, UINT sourceSubresource, const D3D11_BOX* box) {
  auto* dst = dynamic_cast<Texture2D*>(destination);
  auto* src = dynamic_cast<Texture2D*>(source);
  if (dst == nullptr || src == nullptr || dst == src) return;
  if (sourceSubresource >= src->desc_.MipLevels || destinationSubresource >= dst->desc_.MipLevels) return;
  if (src->format_.compressed || dst->format_.compressed) return;
  const UINT srcW = src->LevelWidth(sourceSubresource), srcH = src->LevelHeight(sourceSubresource);
  const UINT dstW = dst->LevelWidth(destinationSubresource), dstH = dst->LevelHeight(destinationSubresource);
  UINT left = box ? box->left : 0, top = box ? box->top : 0;
  UINT right = box ? std::min(box->right, srcW) : srcW, bottom = box ? std::min(box->bottom, srcH) : srcH;
  if (left >= right || top >= bottom || x >= dstW || y >= dstH) return;
  right = std::min(right, left + (dstW - x));
  bottom = std::min(bottom, top + (dstH - y));
  const int w = static_cast<int>(right - left), h = static_cast<int>(bottom - top);
  const UINT bpp = dst->format_.bytesPerPixel;
  if (dst->IsStaging() && src->IsStaging()) {
    for (int row = 0; row < h; ++row)
      std::memcpy(dst->cpu_.data() + ((y + row) * size_t(dstW) + x) * bpp,
                  src->cpu_.data() + ((top + row) * size_t(srcW) + left) * bpp, size_t(w) * bpp);
  } else if (dst->IsStaging()) {
    // Read back in the staging texture's own byte order.
    ReadTexture(src, sourceSubresource, static_cast<int>(left), static_cast<int>(top), w, h,
                dst->cpu_.data() + (size_t(y) * dstW + x) * bpp, dstW, dst->format_);
  } else if (src->IsStaging()) {
    D3D11_BOX target{x, y, 0, x + w, y + h, 1};
    UpdateSubresource(dst, destinationSubresource, &target, src->cpu_.data() + (size_t(top) * srcW + left) * bpp,
                      srcW * bpp, 0);
  } else {
    BindReadFramebuffer(src, sourceSubresource);
    glBindTexture(GL_TEXTURE_2D, dst->name_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(destinationSubresource), static_cast<GLint>(x),
                        static_cast<GLint>(y), static_cast<GLint>(left), static_cast<GLint>(top), w, h);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  }
  DrainErrors();
}

void Context::ResolveSubresource(ID3D11Resource* destination, UINT destinationSubresource, ID3D11Resource* source,
                                 UINT sourceSubresource, DXGI_FORMAT) {
  // Textures are never multisampled here, so a resolve is a plain copy.
  CopySubresourceRegion(destination, destinationSubresource, 0, 0, 0, source, sourceSubresource, nullptr);
}

void Context::Flush() { glFlush(); }

void Context::BlitToWindow(Texture2D* texture, int windowWidth, int windowHeight) {
  BindReadFramebuffer(texture, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  const GLint w = static_cast<GLint>(texture->desc_.Width), h = static_cast<GLint>(texture->desc_.Height);
  // Row 0 of the buffer is the top; the window's row 0 is the bottom.
  glBlitFramebuffer(0, 0, w, h, 0, windowHeight, windowWidth, 0, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo_);
  framebufferDirty_ = true;
}

// ---- swap chain ----

SwapChain::SwapChain(Context* context, SDL_Window* window, const DXGI_SWAP_CHAIN_DESC& desc)
    : context_(context), window_(window), desc_(desc) {
  context_->AddRef();
  MakeBuffer();
}

SwapChain::~SwapChain() {
  if (buffer_) buffer_->Release();
  context_->Release();
}

bool SwapChain::MakeBuffer() {
  D3D11_TEXTURE2D_DESC d;
  d.Width = desc_.Width;
  d.Height = desc_.Height;
  d.Format = desc_.Format;
  d.BindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
  auto* buffer = new Texture2D(d);
  if (!AllocateTexture(buffer, nullptr)) {
    buffer->Release();
    return false;
  }
  buffer_ = buffer;
  return true;
}

HRESULT SwapChain::Present(UINT syncInterval, UINT) {
  if (buffer_ == nullptr) return DXGI_ERROR_INVALID_CALL;
  if (static_cast<int>(syncInterval) != lastInterval_) {
    SDL_GL_SetSwapInterval(syncInterval ? 1 : 0);
    lastInterval_ = static_cast<int>(syncInterval);
  }
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  context_->BlitToWindow(buffer_, w, h);
  SDL_GL_SwapWindow(window_);
  return S_OK;
}

HRESULT SwapChain::GetBuffer(UINT index, ID3D11Texture2D** buffer) {
  if (index != 0 || buffer == nullptr || buffer_ == nullptr) return DXGI_ERROR_INVALID_CALL;
  buffer_->AddRef();
  *buffer = buffer_;
  return S_OK;
}

HRESULT SwapChain::ResizeBuffers(UINT count, UINT width, UINT height, DXGI_FORMAT format, UINT flags) {
  if (buffer_) {
    // Like the platform: every reference to the old buffer must be gone.
    buffer_->AddRef();
    if (buffer_->Release() > 1) return DXGI_ERROR_INVALID_CALL;
  }
  if (width == 0 || height == 0) SDL_GL_GetDrawableSize(window_, reinterpret_cast<int*>(&width),
                                                        reinterpret_cast<int*>(&height));
  if (width == 0 || height == 0 || width > 16384 || height > 16384) return DXGI_ERROR_INVALID_CALL;
  if (buffer_) buffer_->Release();
  buffer_ = nullptr;
  desc_.BufferCount = count ? count : desc_.BufferCount;
  desc_.Width = width;
  desc_.Height = height;
  if (format != DXGI_FORMAT_UNKNOWN) desc_.Format = format;
  desc_.Flags = flags;
  return MakeBuffer() ? S_OK : E_OUTOFMEMORY;
}

HRESULT SwapChain::SetFullscreenState(bool fullscreen, void*) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    return DXGI_ERROR_NOT_CURRENTLY_AVAILABLE;
  desc_.Windowed = !fullscreen;
  return S_OK;
}

HRESULT SwapChain::GetFullscreenState(bool* fullscreen, void** output) {
  if (fullscreen) *fullscreen = !desc_.Windowed;
  if (output) *output = nullptr;
  return S_OK;
}

}  // namespace gldevice

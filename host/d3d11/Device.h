// The graphics device API the runtime draws through: the device, its
// immediate context, resources, views, state objects, shaders and the swap
// chain, shaped like the Direct3D 11 calls the graphics code makes and backed
// by OpenGL 3.3 core (an SDL2 context). Every creating or failing call returns
// a result code that the caller tests and hands to CheckHResult.
//
// Conventions kept from the platform this runtime was written for:
//  - Row 0 of every texture and render target is the top row; viewports and
//    scissor rectangles count from the top left; depth runs 0 (near) to 1.
//    Only Present flips, when it puts the swap chain's buffer on screen.
//  - All numeric codes (formats, blend factors, comparison functions, filter
//    bits, topologies, usages, bind flags...) have their usual values, so the
//    runtime can pass the values its tables hold.
//  - Objects are reference counted: creation gives one reference; Release
//    drops one and deletes the object at zero.
//
// Shaders: the "byte code" handed to CreateVertexShader, CreatePixelShader and
// CreateInputLayout is GLSL 330 core source text (no terminating zero needed).
//  - Vertex inputs are named by semantic and index: `in vec3 POSITION0;`,
//    `in vec4 COLOR0;`, `in vec2 TEXCOORD0;`, `in vec3 NORMAL0;` ... (the
//    semantic name in capitals followed by the semantic index).
//  - A uniform block reads the constant buffer of the stage that uses it; its
//    slot is given by a name ending in "_b<slot>" (`MaterialConstantBuffer_b1`),
//    slot 0 otherwise. A block used by both stages reads the vertex slot.
//    Blocks must be `layout(std140)`; lay them out so that std140 and the
//    reflection table's offsets agree (vec4-aligned vectors and arrays,
//    `layout(row_major)` matrices when the data is stored row by row).
//  - A sampler2D uniform reads shader-resource slot and sampler slot N of the
//    pixel stage when its name ends in "_t<N>" (`simpleTexture_t0`), slot 0
//    otherwise.
//  - The vertex and pixel shaders of one draw are linked on first use (cached
//    per pair); varyings match by name. Colour outputs use
//    `layout(location = N) out vec4 ...` for render target N.
//  - Texture coordinate (0, 0) is the top left of the image as uploaded.
#pragma once

#include <cstddef>
#include <cstdint>

using HRESULT = int32_t;
using UINT = uint32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT DXGI_ERROR_INVALID_CALL = static_cast<HRESULT>(0x887A0001u);
constexpr HRESULT DXGI_ERROR_NOT_FOUND = static_cast<HRESULT>(0x887A0002u);
constexpr HRESULT DXGI_ERROR_UNSUPPORTED = static_cast<HRESULT>(0x887A0004u);
constexpr HRESULT DXGI_ERROR_DEVICE_REMOVED = static_cast<HRESULT>(0x887A0005u);
constexpr HRESULT DXGI_ERROR_DEVICE_RESET = static_cast<HRESULT>(0x887A0007u);
constexpr HRESULT DXGI_ERROR_NOT_CURRENTLY_AVAILABLE = static_cast<HRESULT>(0x887A0022u);
constexpr HRESULT DXGI_STATUS_OCCLUDED = static_cast<HRESULT>(0x087A0001u);

inline bool FAILED(HRESULT hr) { return hr < 0; }
inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }

// ---- enumerations (values as the runtime's tables hold them) ----

enum DXGI_FORMAT : UINT {
  DXGI_FORMAT_UNKNOWN = 0,
  DXGI_FORMAT_R32G32B32A32_FLOAT = 2,
  DXGI_FORMAT_R32G32B32_FLOAT = 6,
  DXGI_FORMAT_R32G32_FLOAT = 16,
  DXGI_FORMAT_R8G8B8A8_UNORM = 28,
  DXGI_FORMAT_R8G8B8A8_UINT = 30,
  DXGI_FORMAT_R32_FLOAT = 41,
  DXGI_FORMAT_R32_UINT = 42,
  DXGI_FORMAT_D24_UNORM_S8_UINT = 45,
  DXGI_FORMAT_R16_FLOAT = 54,
  DXGI_FORMAT_R16_UINT = 57,
  DXGI_FORMAT_BC1_UNORM = 71,
  DXGI_FORMAT_BC2_UNORM = 74,
  DXGI_FORMAT_BC3_UNORM = 77,
  DXGI_FORMAT_B5G6R5_UNORM = 85,
  DXGI_FORMAT_B8G8R8A8_UNORM = 87,
};

enum D3D_DRIVER_TYPE : UINT {
  D3D_DRIVER_TYPE_UNKNOWN = 0,
  D3D_DRIVER_TYPE_HARDWARE = 1,
  D3D_DRIVER_TYPE_REFERENCE = 2,
  D3D_DRIVER_TYPE_NULL = 3,
  D3D_DRIVER_TYPE_SOFTWARE = 4,
  D3D_DRIVER_TYPE_WARP = 5,
};

enum D3D_FEATURE_LEVEL : UINT {
  D3D_FEATURE_LEVEL_9_1 = 0x9100,
  D3D_FEATURE_LEVEL_9_2 = 0x9200,
  D3D_FEATURE_LEVEL_9_3 = 0x9300,
  D3D_FEATURE_LEVEL_10_0 = 0xa000,
  D3D_FEATURE_LEVEL_10_1 = 0xa100,
  D3D_FEATURE_LEVEL_11_0 = 0xb000,
  D3D_FEATURE_LEVEL_11_1 = 0xb100,
};

constexpr UINT D3D11_CREATE_DEVICE_BGRA_SUPPORT = 0x20;
constexpr UINT D3D11_SDK_VERSION = 7;

enum D3D11_USAGE : UINT {
  D3D11_USAGE_DEFAULT = 0,
  D3D11_USAGE_IMMUTABLE = 1,
  D3D11_USAGE_DYNAMIC = 2,
  D3D11_USAGE_STAGING = 3,
};

// Bind flags.
constexpr UINT D3D11_BIND_VERTEX_BUFFER = 0x1;
constexpr UINT D3D11_BIND_INDEX_BUFFER = 0x2;
constexpr UINT D3D11_BIND_CONSTANT_BUFFER = 0x4;
constexpr UINT D3D11_BIND_SHADER_RESOURCE = 0x8;
constexpr UINT D3D11_BIND_RENDER_TARGET = 0x20;
constexpr UINT D3D11_BIND_DEPTH_STENCIL = 0x40;
// CPU access flags.
constexpr UINT D3D11_CPU_ACCESS_WRITE = 0x10000;
constexpr UINT D3D11_CPU_ACCESS_READ = 0x20000;

enum D3D11_MAP : UINT {
  D3D11_MAP_READ = 1,
  D3D11_MAP_WRITE = 2,
  D3D11_MAP_READ_WRITE = 3,
  D3D11_MAP_WRITE_DISCARD = 4,
  D3D11_MAP_WRITE_NO_OVERWRITE = 5,
};

// ClearDepthStencilView flags.
constexpr UINT D3D11_CLEAR_DEPTH = 0x1;
constexpr UINT D3D11_CLEAR_STENCIL = 0x2;

enum D3D11_PRIMITIVE_TOPOLOGY : UINT {
  D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED = 0,
  D3D11_PRIMITIVE_TOPOLOGY_POINTLIST = 1,
  D3D11_PRIMITIVE_TOPOLOGY_LINELIST = 2,
  D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP = 3,
  D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST = 4,
  D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP = 5,
};

enum D3D11_BLEND : UINT {
  D3D11_BLEND_ZERO = 1,
  D3D11_BLEND_ONE = 2,
  D3D11_BLEND_SRC_COLOR = 3,
  D3D11_BLEND_INV_SRC_COLOR = 4,
  D3D11_BLEND_SRC_ALPHA = 5,
  D3D11_BLEND_INV_SRC_ALPHA = 6,
  D3D11_BLEND_DEST_ALPHA = 7,
  D3D11_BLEND_INV_DEST_ALPHA = 8,
  D3D11_BLEND_DEST_COLOR = 9,
  D3D11_BLEND_INV_DEST_COLOR = 10,
  D3D11_BLEND_SRC_ALPHA_SAT = 11,
  D3D11_BLEND_BLEND_FACTOR = 14,
  D3D11_BLEND_INV_BLEND_FACTOR = 15,
};

enum D3D11_BLEND_OP : UINT {
  D3D11_BLEND_OP_ADD = 1,
  D3D11_BLEND_OP_SUBTRACT = 2,
  D3D11_BLEND_OP_REV_SUBTRACT = 3,
  D3D11_BLEND_OP_MIN = 4,
  D3D11_BLEND_OP_MAX = 5,
};

enum D3D11_COMPARISON_FUNC : UINT {
  D3D11_COMPARISON_NEVER = 1,
  D3D11_COMPARISON_LESS = 2,
  D3D11_COMPARISON_EQUAL = 3,
  D3D11_COMPARISON_LESS_EQUAL = 4,
  D3D11_COMPARISON_GREATER = 5,
  D3D11_COMPARISON_NOT_EQUAL = 6,
  D3D11_COMPARISON_GREATER_EQUAL = 7,
  D3D11_COMPARISON_ALWAYS = 8,
};

enum D3D11_STENCIL_OP : UINT {
  D3D11_STENCIL_OP_KEEP = 1,
  D3D11_STENCIL_OP_ZERO = 2,
  D3D11_STENCIL_OP_REPLACE = 3,
  D3D11_STENCIL_OP_INCR_SAT = 4,
  D3D11_STENCIL_OP_DECR_SAT = 5,
  D3D11_STENCIL_OP_INVERT = 6,
  D3D11_STENCIL_OP_INCR = 7,
  D3D11_STENCIL_OP_DECR = 8,
};

enum D3D11_DEPTH_WRITE_MASK : UINT {
  D3D11_DEPTH_WRITE_MASK_ZERO = 0,
  D3D11_DEPTH_WRITE_MASK_ALL = 1,
};

enum D3D11_FILL_MODE : UINT { D3D11_FILL_WIREFRAME = 2, D3D11_FILL_SOLID = 3 };
enum D3D11_CULL_MODE : UINT { D3D11_CULL_NONE = 1, D3D11_CULL_FRONT = 2, D3D11_CULL_BACK = 3 };

// Filter: bit 0x1 mip linear, 0x4 magnification linear, 0x10 minification
// linear; 0x55 anisotropic.
enum D3D11_FILTER : UINT {
  D3D11_FILTER_MIN_MAG_MIP_POINT = 0,
  D3D11_FILTER_MIN_MAG_MIP_LINEAR = 0x15,
  D3D11_FILTER_ANISOTROPIC = 0x55,
};

enum D3D11_TEXTURE_ADDRESS_MODE : UINT {
  D3D11_TEXTURE_ADDRESS_WRAP = 1,
  D3D11_TEXTURE_ADDRESS_MIRROR = 2,
  D3D11_TEXTURE_ADDRESS_CLAMP = 3,
  D3D11_TEXTURE_ADDRESS_BORDER = 4,
  D3D11_TEXTURE_ADDRESS_MIRROR_ONCE = 5,
};

enum D3D11_INPUT_CLASSIFICATION : UINT { D3D11_INPUT_PER_VERTEX_DATA = 0 };

enum D3D11_DIMENSION : UINT {
  D3D11_DIMENSION_UNKNOWN = 0,
  D3D11_DIMENSION_TEXTURE2D = 1,    // view of a plain 2D texture
  D3D11_DIMENSION_TEXTURE2DMS = 2,  // view of a multisampled 2D texture
};

constexpr float D3D11_FLOAT32_MAX = 3.402823466e+38f;

// ---- descriptions ----

struct DXGI_SAMPLE_DESC { UINT Count = 1; UINT Quality = 0; };

struct D3D11_TEXTURE2D_DESC {
  UINT Width = 0, Height = 0, MipLevels = 1, ArraySize = 1;
  DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;
  DXGI_SAMPLE_DESC SampleDesc;
  D3D11_USAGE Usage = D3D11_USAGE_DEFAULT;
  UINT BindFlags = 0, CPUAccessFlags = 0, MiscFlags = 0;
};

struct D3D11_BUFFER_DESC {
  UINT ByteWidth = 0;
  D3D11_USAGE Usage = D3D11_USAGE_DEFAULT;
  UINT BindFlags = 0, CPUAccessFlags = 0, MiscFlags = 0, StructureByteStride = 0;
};

struct D3D11_SUBRESOURCE_DATA {
  const void* pSysMem = nullptr;
  UINT SysMemPitch = 0, SysMemSlicePitch = 0;
};

struct D3D11_MAPPED_SUBRESOURCE {
  void* pData = nullptr;
  UINT RowPitch = 0, DepthPitch = 0;
};

struct D3D11_BOX { UINT left, top, front, right, bottom, back; };

struct D3D11_VIEWPORT {
  float TopLeftX, TopLeftY, Width, Height, MinDepth, MaxDepth;
};

struct D3D11_RECT { int32_t left, top, right, bottom; };

// One description for shader-resource, render-target and depth-stencil
// views: the format (UNKNOWN: the texture's) and the dimension.
struct D3D11_VIEW_DESC {
  DXGI_FORMAT Format = DXGI_FORMAT_UNKNOWN;
  D3D11_DIMENSION ViewDimension = D3D11_DIMENSION_TEXTURE2D;
  UINT MostDetailedMip = 0;
  UINT MipLevels = static_cast<UINT>(-1);  // -1: all levels
};

struct D3D11_RENDER_TARGET_BLEND_DESC {
  bool BlendEnable = false;
  D3D11_BLEND SrcBlend = D3D11_BLEND_ONE, DestBlend = D3D11_BLEND_ZERO;
  D3D11_BLEND_OP BlendOp = D3D11_BLEND_OP_ADD;
  D3D11_BLEND SrcBlendAlpha = D3D11_BLEND_ONE, DestBlendAlpha = D3D11_BLEND_ZERO;
  D3D11_BLEND_OP BlendOpAlpha = D3D11_BLEND_OP_ADD;
  uint8_t RenderTargetWriteMask = 0xF;  // bit 0 red, 1 green, 2 blue, 3 alpha
};

struct D3D11_BLEND_DESC {
  bool AlphaToCoverageEnable = false;
  bool IndependentBlendEnable = false;
  D3D11_RENDER_TARGET_BLEND_DESC RenderTarget[8];
};

struct D3D11_DEPTH_STENCILOP_DESC {
  D3D11_STENCIL_OP StencilFailOp = D3D11_STENCIL_OP_KEEP;
  D3D11_STENCIL_OP StencilDepthFailOp = D3D11_STENCIL_OP_KEEP;
  D3D11_STENCIL_OP StencilPassOp = D3D11_STENCIL_OP_KEEP;
  D3D11_COMPARISON_FUNC StencilFunc = D3D11_COMPARISON_ALWAYS;
};

struct D3D11_DEPTH_STENCIL_DESC {
  bool DepthEnable = true;
  D3D11_DEPTH_WRITE_MASK DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;
  D3D11_COMPARISON_FUNC DepthFunc = D3D11_COMPARISON_LESS;
  bool StencilEnable = false;
  uint8_t StencilReadMask = 0xFF, StencilWriteMask = 0xFF;
  D3D11_DEPTH_STENCILOP_DESC FrontFace, BackFace;
};

struct D3D11_RASTERIZER_DESC {
  D3D11_FILL_MODE FillMode = D3D11_FILL_SOLID;
  D3D11_CULL_MODE CullMode = D3D11_CULL_BACK;
  bool FrontCounterClockwise = false;  // false: clockwise on screen is front
  int32_t DepthBias = 0;
  float DepthBiasClamp = 0.0f, SlopeScaledDepthBias = 0.0f;
  // With ScissorEnable, pixels outside the rectangle of RSSetScissorRects
  // are discarded; with no rectangle set, every pixel is.
  bool DepthClipEnable = true, ScissorEnable = false;
  bool MultisampleEnable = false, AntialiasedLineEnable = false;
};

struct D3D11_SAMPLER_DESC {
  D3D11_FILTER Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
  D3D11_TEXTURE_ADDRESS_MODE AddressU = D3D11_TEXTURE_ADDRESS_CLAMP;
  D3D11_TEXTURE_ADDRESS_MODE AddressV = D3D11_TEXTURE_ADDRESS_CLAMP;
  D3D11_TEXTURE_ADDRESS_MODE AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
  float MipLODBias = 0.0f;
  UINT MaxAnisotropy = 1;
  D3D11_COMPARISON_FUNC ComparisonFunc = D3D11_COMPARISON_NEVER;
  float BorderColor[4] = {0, 0, 0, 0};
  float MinLOD = 0.0f, MaxLOD = D3D11_FLOAT32_MAX;
};

struct D3D11_INPUT_ELEMENT_DESC {
  const char* SemanticName;
  UINT SemanticIndex;
  DXGI_FORMAT Format;
  UINT InputSlot;
  UINT AlignedByteOffset;
  D3D11_INPUT_CLASSIFICATION InputSlotClass;
  UINT InstanceDataStepRate;
};

// What the adapter and its first output report.
struct DXGI_ADAPTER_DESC {
  char Description[128];  // UTF-8 (the renderer string of the driver)
  UINT VendorId, DeviceId, SubSysId, Revision;
  size_t DedicatedVideoMemory, DedicatedSystemMemory, SharedSystemMemory;
};

struct DXGI_SWAP_CHAIN_DESC {
  UINT Width = 0, Height = 0;
  DXGI_FORMAT Format = DXGI_FORMAT_B8G8R8A8_UNORM;
  DXGI_SAMPLE_DESC SampleDesc;
  UINT BufferCount = 1;
  void* OutputWindow = nullptr;  // the main window (an SDL_Window made with SDL_WINDOW_OPENGL)
  bool Windowed = true;
  UINT Flags = 0;
};

// ---- objects ----

class D3D11Object {
 public:
  UINT AddRef() { return ++refs_; }
  UINT Release();
 protected:
  D3D11Object() = default;
  virtual ~D3D11Object() = default;
 private:
  UINT refs_ = 1;
};

class ID3D11Resource : public D3D11Object {};

class ID3D11Texture2D : public ID3D11Resource {
 public:
  virtual void GetDesc(D3D11_TEXTURE2D_DESC* desc) const = 0;
};

class ID3D11Buffer : public ID3D11Resource {
 public:
  virtual void GetDesc(D3D11_BUFFER_DESC* desc) const = 0;
};

class ID3D11ShaderResourceView : public D3D11Object {};
class ID3D11RenderTargetView : public D3D11Object {
 public:
  // The texture the view writes to (one more reference; Release it).
  virtual void GetResource(ID3D11Resource** resource) = 0;
};
class ID3D11DepthStencilView : public D3D11Object {};
class ID3D11BlendState : public D3D11Object {};
class ID3D11DepthStencilState : public D3D11Object {};
class ID3D11RasterizerState : public D3D11Object {};
class ID3D11SamplerState : public D3D11Object {};
class ID3D11InputLayout : public D3D11Object {};
class ID3D11VertexShader : public D3D11Object {};
class ID3D11PixelShader : public D3D11Object {};

class ID3D11DeviceContext : public D3D11Object {
 public:
  // Output merger. Up to 8 colour targets; null entries leave a slot empty.
  virtual void OMSetRenderTargets(UINT count, ID3D11RenderTargetView* const* views,
                                  ID3D11DepthStencilView* depth) = 0;
  // Null state: blending off, all channels written. Factor may be null (zeros).
  virtual void OMSetBlendState(ID3D11BlendState* state, const float factor[4], UINT sampleMask) = 0;
  // Null state: depth test less, depth write on, stencil off.
  virtual void OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT stencilRef) = 0;

  // Rasterizer. Null state: solid, cull back, no scissor.
  virtual void RSSetState(ID3D11RasterizerState* state) = 0;
  virtual void RSSetViewports(UINT count, const D3D11_VIEWPORT* viewports) = 0;
  virtual void RSGetViewports(UINT* count, D3D11_VIEWPORT* viewports) = 0;
  virtual void RSSetScissorRects(UINT count, const D3D11_RECT* rects) = 0;

  // Input assembler (slot 0 only is read).
  virtual void IASetInputLayout(ID3D11InputLayout* layout) = 0;
  virtual void IASetVertexBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers,
                                  const UINT* strides, const UINT* offsets) = 0;
  virtual void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) = 0;

  // Shader stages (slots 0..13 for constant buffers, 0..7 for resources and
  // samplers of the pixel stage).
  virtual void VSSetShader(ID3D11VertexShader* shader, void* classInstances, UINT count) = 0;
  virtual void PSSetShader(ID3D11PixelShader* shader, void* classInstances, UINT count) = 0;
  virtual void VSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) = 0;
  virtual void PSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) = 0;
  virtual void PSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) = 0;
  virtual void PSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers) = 0;

  // Draws count vertices from startVertex of the bound vertex buffer.
  virtual void Draw(UINT count, UINT startVertex) = 0;
  // Indices of DXGI_FORMAT_R16_UINT or DXGI_FORMAT_R32_UINT from a buffer
  // made with D3D11_BIND_INDEX_BUFFER; baseVertex is added to each index.
  virtual void IASetIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset) = 0;
  virtual void DrawIndexed(UINT indexCount, UINT startIndex, int32_t baseVertex) = 0;

  // Clears ignore viewport, scissor and write masks, as the platform does.
  virtual void ClearRenderTargetView(ID3D11RenderTargetView* view, const float rgba[4]) = 0;
  virtual void ClearDepthStencilView(ID3D11DepthStencilView* view, UINT flags, float depth, uint8_t stencil) = 0;

  // Map: dynamic buffers (WRITE_DISCARD, WRITE_NO_OVERWRITE) and staging
  // textures (READ, WRITE, READ_WRITE). Anything else: E_INVALIDARG.
  virtual HRESULT Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP type, UINT flags,
                      D3D11_MAPPED_SUBRESOURCE* mapped) = 0;
  virtual void Unmap(ID3D11Resource* resource, UINT subresource) = 0;
  // Subresource = mip level for textures. Box null: the whole level/buffer.
  virtual void UpdateSubresource(ID3D11Resource* resource, UINT subresource, const D3D11_BOX* box,
                                 const void* data, UINT rowPitch, UINT depthPitch) = 0;
  // Copies between textures of the same size (or buffers), including into a
  // staging texture for read-back.
  virtual void CopyResource(ID3D11Resource* destination, ID3D11Resource* source) = 0;
  virtual void CopySubresourceRegion(ID3D11Resource* destination, UINT destinationSubresource,
                                     UINT x, UINT y, UINT z, ID3D11Resource* source,
                                     UINT sourceSubresource, const D3D11_BOX* box) = 0;
  virtual void ResolveSubresource(ID3D11Resource* destination, UINT destinationSubresource,
                                  ID3D11Resource* source, UINT sourceSubresource, DXGI_FORMAT format) = 0;
  virtual void Flush() = 0;
  // Unbinds everything and returns every state to its default.
  virtual void ClearState() = 0;
};

class IDXGISwapChain;

class ID3D11Device : public D3D11Object {
 public:
  virtual HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                                  ID3D11Texture2D** texture) = 0;
  virtual HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                               ID3D11Buffer** buffer) = 0;
  // desc may be null: the resource's own format and dimension.
  virtual HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_VIEW_DESC* desc,
                                           ID3D11ShaderResourceView** view) = 0;
  virtual HRESULT CreateRenderTargetView(ID3D11Resource* resource, const D3D11_VIEW_DESC* desc,
                                         ID3D11RenderTargetView** view) = 0;
  virtual HRESULT CreateDepthStencilView(ID3D11Resource* resource, const D3D11_VIEW_DESC* desc,
                                         ID3D11DepthStencilView** view) = 0;
  virtual HRESULT CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state) = 0;
  virtual HRESULT CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc,
                                          ID3D11DepthStencilState** state) = 0;
  virtual HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state) = 0;
  virtual HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state) = 0;
  // Compiles the GLSL text; a compile error gives E_INVALIDARG (the log goes
  // to the debug console).
  virtual HRESULT CreateVertexShader(const void* code, size_t length, void* classLinkage,
                                     ID3D11VertexShader** shader) = 0;
  virtual HRESULT CreatePixelShader(const void* code, size_t length, void* classLinkage,
                                    ID3D11PixelShader** shader) = 0;
  // Checks the elements against the vertex inputs of the vertex shader text:
  // every input the shader uses must have an element with its semantic and
  // index, else E_INVALIDARG.
  virtual HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT count,
                                    const void* vertexShaderCode, size_t length,
                                    ID3D11InputLayout** layout) = 0;
  // Quality levels of a format at a sample count; 0 when not supported.
  virtual HRESULT CheckMultisampleQualityLevels(DXGI_FORMAT format, UINT samples, UINT* levels) = 0;
  virtual D3D_FEATURE_LEVEL GetFeatureLevel() = 0;
  virtual HRESULT GetDeviceRemovedReason() = 0;
  virtual void GetImmediateContext(ID3D11DeviceContext** context) = 0;

  // The adapter and output queries of the display code (in place of the
  // IDXGIDevice -> IDXGIAdapter -> IDXGIFactory chain).
  virtual HRESULT GetAdapterDesc(DXGI_ADAPTER_DESC* desc) = 0;
  // Right and bottom edge of the first output's desktop area, or
  // DXGI_ERROR_NOT_FOUND when there is no output.
  virtual HRESULT GetOutputDesktopSize(int32_t* right, int32_t* bottom) = 0;
  // The swap chain of the main window; only one at a time.
  virtual HRESULT CreateSwapChain(const DXGI_SWAP_CHAIN_DESC* desc, IDXGISwapChain** swapChain) = 0;
};

class IDXGISwapChain : public D3D11Object {
 public:
  // Shows buffer 0 in the window (flipped to the window's row order) and
  // swaps; syncInterval 1 waits for vertical blank where the driver can.
  virtual HRESULT Present(UINT syncInterval, UINT flags) = 0;
  virtual HRESULT GetBuffer(UINT index, ID3D11Texture2D** buffer) = 0;
  virtual HRESULT ResizeBuffers(UINT count, UINT width, UINT height, DXGI_FORMAT format, UINT flags) = 0;
  virtual HRESULT SetFullscreenState(bool fullscreen, void* output) = 0;
  virtual HRESULT GetFullscreenState(bool* fullscreen, void** output) = 0;
  virtual void GetDesc(DXGI_SWAP_CHAIN_DESC* desc) = 0;
};

// Creates the device and its immediate context. Hardware succeeds on a GPU
// driver, WARP on any driver (a software rasteriser counts as WARP only).
// Creates the OpenGL context (on a hidden window until a swap chain names the
// main window). Levels null: all levels from 11_0 down. Results as the
// platform's: E_INVALIDARG for a level list the device cannot meet.
HRESULT D3D11CreateDevice(void* adapter, D3D_DRIVER_TYPE driverType, void* software, UINT flags,
                          const D3D_FEATURE_LEVEL* levels, UINT levelCount, UINT sdkVersion,
                          ID3D11Device** device, D3D_FEATURE_LEVEL* level, ID3D11DeviceContext** context);

// Bytes per pixel of a texture format (0 for block-compressed and unknown).
UINT DXGIFormatBytesPerPixel(DXGI_FORMAT format);

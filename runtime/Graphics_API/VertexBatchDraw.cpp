// The device side of the batch: the built-in shader pairs, their input
// layouts, and the draw call that picks shaders and layout for a format.
#include <cstring>

#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Graphics_API/VertexBatchLinks.h"
#include "runtime/Graphics_API/VertexBatchShaders.h"
#include "runtime/Graphics_API/VertexFormat.h"
#include "runtime/Support/Console.h"

namespace {

struct BuiltinShaderPair {
  ID3D11VertexShader* vertex = nullptr;
  ID3D11PixelShader* pixel = nullptr;
  ID3D11VertexShader* plainVertex = nullptr;  // fog and alpha test off
  ID3D11PixelShader* plainPixel = nullptr;
  ID3D11InputLayout* layout = nullptr;  // for the pair's own stride
  const char* code = nullptr;           // the vertex shader text, for user-format layouts
  uint32_t codeSize = 0;
  ShaderInput inputs[4] = {};
  int32_t inputCount = 0;
  InputLayoutCache userLayouts;
};

BuiltinShaderPair pairs[eBuiltin_PairCount];

constexpr int32_t kPairStride[eBuiltin_PairCount] = {16, 24, 36, 36};

void DescribeInputs(int pair, BuiltinShaderPair* p) {
  static const ShaderInput kUntextured[] = {{eUsage_Position, 0}, {eUsage_Colour, 0}};
  static const ShaderInput kTextured[] = {{eUsage_Position, 0}, {eUsage_Colour, 0}, {eUsage_Texcoord, 0}};
  static const ShaderInput k3D[] = {{eUsage_Position, 0}, {eUsage_Normal, 0}, {eUsage_Colour, 0}, {eUsage_Texcoord, 0}};
  const ShaderInput* inputs = pair == eBuiltin_Untextured ? kUntextured : pair == eBuiltin_Textured ? kTextured : k3D;
  p->inputCount = pair == eBuiltin_Untextured ? 2 : pair == eBuiltin_Textured ? 3 : 4;
  std::memcpy(p->inputs, inputs, sizeof(ShaderInput) * size_t(p->inputCount));
}

void CreatePair(ID3D11Device* device, int pair) {
  BuiltinShaderPair& p = pairs[pair];
  DescribeInputs(pair, &p);
  p.code = BuiltinVertexShaderSource(pair);
  p.codeSize = uint32_t(std::strlen(p.code));
  const char* pixel = BuiltinPixelShaderSource(pair);
  BatchLink_CheckResult(device->CreateVertexShader(p.code, p.codeSize, nullptr, &p.vertex),
                        "GR_D3D_Device->CreateVertexShader", __LINE__, __FILE__);
  BatchLink_CheckResult(device->CreatePixelShader(pixel, std::strlen(pixel), nullptr, &p.pixel),
                        "GR_D3D_Device->CreatePixelShader", __LINE__, __FILE__);
  if (const char* plainVertex = BuiltinPlainVertexShaderSource(pair))
    BatchLink_CheckResult(device->CreateVertexShader(plainVertex, std::strlen(plainVertex), nullptr, &p.plainVertex),
                          "GR_D3D_Device->CreateVertexShader", __LINE__, __FILE__);
  const char* plain = BuiltinPlainPixelShaderSource(pair);
  BatchLink_CheckResult(device->CreatePixelShader(plain, std::strlen(plain), nullptr, &p.plainPixel),
                        "GR_D3D_Device->CreatePixelShader", __LINE__, __FILE__);
  // The built-in layouts are the pair's own stride against its inputs.
  InputLayoutCache scratch;
  ID3D11InputLayout* layout = Shader_GetInputLayout(kPairStride[pair], &scratch, p.inputs, p.inputCount,
                                                    reinterpret_cast<const uint8_t*>(p.code), p.codeSize);
  if (layout != nullptr) layout->AddRef();
  InputLayoutCache_Release(&scratch);
  p.layout = layout;
  if (p.layout == nullptr) {
    BatchLink_CheckResult(E_INVALIDARG, "GR_D3D_Device->CreateInputLayout", __LINE__, __FILE__);
  }
}

void ReleasePair(BuiltinShaderPair* p) {
  if (p->vertex != nullptr) p->vertex->Release();
  if (p->pixel != nullptr) p->pixel->Release();
  if (p->plainPixel != nullptr) p->plainPixel->Release();
  if (p->plainVertex != nullptr) p->plainVertex->Release();
  if (p->layout != nullptr) p->layout->Release();
  InputLayoutCache_Release(&p->userLayouts);
  *p = BuiltinShaderPair();
}

// The built-in pair for a format; -1 when none can draw it.
int ChoosePair(int32_t format) {
  const bool lit = BatchLink_LightingEnabled();
  if (IsUserVertexFormat(format)) {
    const VertexFormat* f = VertexFormat_Lookup(format);
    if (f == nullptr) return -1;
    const uint32_t position = 1u << eUsage_Position, colour = 1u << eUsage_Colour;
    const uint32_t texcoord = 1u << eUsage_Texcoord, normal = 1u << eUsage_Normal;
    const uint32_t used = f->usageMask & (position | colour | texcoord | normal);
    if (used == (position | colour)) return eBuiltin_Untextured;
    if (used == (position | colour | texcoord)) return eBuiltin_Textured;
    if (used == (position | colour | texcoord | normal)) return lit ? eBuiltin_Lit3D : eBuiltin_Unlit3D;
    return -1;
  }
  switch (format) {
    case 16: return eBuiltin_Untextured;
    case 24: return eBuiltin_Textured;
    case 36: return lit ? eBuiltin_Lit3D : eBuiltin_Unlit3D;
    default: return -1;
  }
}

}  // namespace

namespace {

// Shaders, input layout, vertex buffer, topology and state for a draw; false
// (nothing to draw) when they do not fit together.
bool PrepareBatchDraw(ID3D11DeviceContext* context, int32_t kind, uint32_t byteOffset, int32_t format,
                      ID3D11Buffer* buffer) {
  const int32_t stride = VertexFormat_StrideOf(format);
  if (stride <= 0) return false;
  ID3D11VertexShader* vertexShader = nullptr;
  ID3D11PixelShader* pixelShader = nullptr;
  ID3D11InputLayout* layout = nullptr;
  bool builtIn = false;
  if (ShaderProgram* program = Shader_CurrentProgram()) {
    vertexShader = program->vertexShader;
    pixelShader = program->pixelShader;
    ShaderProgram_Apply(program);
    layout = ShaderProgram_GetInputLayout(program, format);
    BatchLink_MarkBuiltinConstantsDirty();
  } else {
    const int pair = ChoosePair(format);
    if (pair >= 0) {
      BuiltinShaderPair& p = pairs[pair];
      const bool plain = !BatchLink_FogOrAlphaTestOn() && p.plainPixel != nullptr;
      vertexShader = plain && p.plainVertex != nullptr ? p.plainVertex : p.vertex;
      pixelShader = plain ? p.plainPixel : p.pixel;
      layout = IsUserVertexFormat(format)
                   ? Shader_GetInputLayout(format, &p.userLayouts, p.inputs, p.inputCount,
                                           reinterpret_cast<const uint8_t*>(p.code), p.codeSize)
                   : p.layout;
      builtIn = true;
    }
  }
  if (layout == nullptr || vertexShader == nullptr || pixelShader == nullptr) {
    DebugConsole->Output("Draw failed due to invalid input layout\n");
    return false;
  }
  const UINT strides = UINT(stride), offsets = byteOffset;
  context->IASetVertexBuffers(0, 1, &buffer, &strides, &offsets);
  const bool known = kind >= ePrim_PointList && kind <= ePrim_TriangleStrip;
  context->IASetPrimitiveTopology(known ? D3D11_PRIMITIVE_TOPOLOGY(kind) : D3D11_PRIMITIVE_TOPOLOGY_POINTLIST);
  context->IASetInputLayout(layout);
  context->VSSetShader(vertexShader, nullptr, 0);
  context->PSSetShader(pixelShader, nullptr, 0);
  BatchLink_ApplyState(builtIn);
  return true;
}

}  // namespace

void Batch_Draw(int32_t kind, int32_t count, uint32_t byteOffset, int32_t format, ID3D11Buffer* buffer) {
  ID3D11DeviceContext* context = BatchLink_Context();
  if (context == nullptr || buffer == nullptr || count <= 0) return;
  if (PrepareBatchDraw(context, kind, byteOffset, format, buffer)) context->Draw(UINT(count), 0);
}

void Batch_DrawIndexed(int32_t kind, int32_t indexCount, uint32_t firstIndex, uint32_t byteOffset, int32_t format,
                       ID3D11Buffer* buffer, ID3D11Buffer* indices) {
  ID3D11DeviceContext* context = BatchLink_Context();
  if (context == nullptr || buffer == nullptr || indices == nullptr || indexCount <= 0) return;
  if (!PrepareBatchDraw(context, kind, byteOffset, format, buffer)) return;
  context->IASetIndexBuffer(indices, DXGI_FORMAT_R32_UINT, 0);
  context->DrawIndexed(UINT(indexCount), firstIndex, 0);
}

void Batch_CreateBuiltinShaders() {
  Batch_Shutdown();
  ID3D11Device* device = BatchLink_Device();
  if (device == nullptr) return;
  for (int pair = 0; pair < eBuiltin_PairCount; ++pair) CreatePair(device, pair);
}

void Batch_Shutdown() {
  Batch_ReleaseRing();
  for (BuiltinShaderPair& p : pairs) ReleasePair(&p);
}

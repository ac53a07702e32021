// Pixel transfer between textures and memory, and clearing the current
// render targets.
#include <algorithm>
#include <cstring>

#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Graphics_API/Matrix.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/StateObjects.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Platform/MemoryManager.h"

namespace {

// The part of a rectangle inside a texture: where it starts in the texture
// and in the caller's block, and its size.
struct ClippedRect {
  int32_t x, y;              // in the texture
  int32_t columnOffset, rowOffset;  // in the caller's block
  int32_t width, height;
};

bool Clip(const Texture* texture, int32_t x, int32_t y, int32_t width, int32_t height, ClippedRect* out) {
  if (texture == nullptr || width <= 0 || height <= 0) return false;
  ClippedRect r{x, y, 0, 0, width, height};
  if (r.x < 0) {
    r.columnOffset = -r.x;
    r.width += r.x;
    r.x = 0;
  }
  if (r.y < 0) {
    r.rowOffset = -r.y;
    r.height += r.y;
    r.y = 0;
  }
  r.width = std::min(r.width, texture->width - r.x);
  r.height = std::min(r.height, texture->height - r.y);
  if (r.width <= 0 || r.height <= 0) return false;
  *out = r;
  return true;
}

template <class T>
void ReleaseAndForget(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

}  // namespace

uint8_t* Texture_ReadPixels(Texture* texture, int32_t x, int32_t y, int32_t width, int32_t height) {
  Batch_Flush();
  ClippedRect r;
  if (!Clip(texture, x, y, width, height, &r) || GR_D3D_Device == nullptr) return nullptr;
  if (uint64_t(width) * height * 4 > 0x7FFFFFFFu) return nullptr;
  D3D11_TEXTURE2D_DESC desc;
  desc.Width = static_cast<UINT>(width);
  desc.Height = static_cast<UINT>(height);
  desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  desc.Usage = D3D11_USAGE_STAGING;
  desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
  ID3D11Texture2D* staging = nullptr;
  HRESULT hr = GR_D3D_Device->CreateTexture2D(&desc, nullptr, &staging);
  if (CheckHResult(hr, "GR_D3D_Device->CreateTexture2D", __FILE__, __LINE__)) return nullptr;
  Texture_Prepare(texture, true, -1);
  if (texture->d3d == nullptr || texture->d3d->texture == nullptr) {
    staging->Release();
    return nullptr;
  }
  D3D11_BOX box{UINT(r.x), UINT(r.y), 0, UINT(r.x + r.width), UINT(r.y + r.height), 1};
  GR_D3D_Context->CopySubresourceRegion(staging, 0, 0, 0, 0, texture->d3d->texture, 0, &box);
  D3D11_MAPPED_SUBRESOURCE mapped;
  hr = GR_D3D_Context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped);
  if (CheckHResult(hr, "GR_D3D_Context->Map", __FILE__, __LINE__)) {
    staging->Release();
    return nullptr;
  }
  auto* pixels = static_cast<uint8_t*>(MEM_ALLOC(static_cast<uint32_t>(width * height * 4), true));
  for (int32_t row = 0; row < r.height; ++row)
    std::memcpy(pixels + (size_t(r.rowOffset + row) * width + r.columnOffset) * 4,
                static_cast<const uint8_t*>(mapped.pData) + size_t(row) * mapped.RowPitch, size_t(r.width) * 4);
  GR_D3D_Context->Unmap(staging, 0);
  staging->Release();
  return pixels;
}

uint8_t* Texture_GrabPixels(Texture* texture, int32_t x, int32_t y, int32_t width, int32_t height) {
  return Texture_ReadPixels(texture, x, y, width, height);
}

void Texture_WritePixels(const uint8_t* pixels, Texture* texture, int32_t x, int32_t y, int32_t width,
                         int32_t height) {
  Batch_Flush();
  ClippedRect r;
  if (pixels == nullptr || !Clip(texture, x, y, width, height, &r) || GR_D3D_Context == nullptr) return;
  Texture_Prepare(texture, false, -1);
  if (texture->d3d == nullptr || texture->d3d->texture == nullptr) return;
  ID3D11Texture2D* target = texture->d3d->texture;
  if (r.width == width && r.height == height) {
    D3D11_BOX box{UINT(x), UINT(y), 0, UINT(x + width), UINT(y + height), 1};
    GR_D3D_Context->UpdateSubresource(target, 0, &box, pixels, static_cast<UINT>(width * 4), 0);
    return;
  }
  for (int32_t i = 0; i < r.height; ++i) {
    D3D11_BOX box{UINT(r.x), UINT(r.y + i), 0, UINT(r.x + r.width), UINT(r.y + i + 1), 1};
    const uint8_t* row = pixels + (size_t(r.rowOffset + i) * width + r.columnOffset) * 4;
    GR_D3D_Context->UpdateSubresource(target, 0, &box, row, static_cast<UINT>(r.width * 4), 0);
  }
}

namespace {

struct ClearTargets {
  ID3D11RenderTargetView* colour[4] = {};
  Texture* colourTexture[4] = {};
  int32_t colourCount = 0;
  ID3D11DepthStencilView* depth = nullptr;
  int32_t width = 0, height = 0;
};

void CollectClearTargets(ClearTargets* t) {
  for (int32_t i = 0; i < 4; ++i) {
    Texture* texture = RenderTarget_Get(i);
    if (texture == nullptr) continue;
    Texture_Prepare(texture, false, -1);
    if (texture->d3d == nullptr || texture->d3d->targetView == nullptr) continue;
    if (t->colourCount == 0) {
      t->width = texture->width;
      t->height = texture->height;
    }
    t->colourTexture[t->colourCount] = texture;
    t->colour[t->colourCount++] = texture->d3d->targetView;
  }
  // The depth target of the top level is colour target 0's own buffer.
  Texture* first = RenderTarget_Get(0);
  if (first && first->d3d) t->depth = first->d3d->depthView;
  if (t->colourCount == 0 && Display.backBufferView) {
    t->colour[0] = Display.backBufferView;
    t->colourCount = 1;
    D3D11_TEXTURE2D_DESC desc;
    Display.backBuffer->GetDesc(&desc);
    t->width = static_cast<int32_t>(desc.Width);
    t->height = static_cast<int32_t>(desc.Height);
  }
}

void UnpackColour(uint32_t colour, float rgba[4]) {
  for (int i = 0; i < 4; ++i) rgba[i] = static_cast<float>((colour >> (8 * i)) & 0xFF) / 255.0f;
}

// A clear limited to the viewport: a strip over clip space with the clear
// colour and depth, drawn with plain states.
void ClearByQuad(const ClearTargets& t, uint32_t colour, float depth, uint32_t flags) {
  Matrix44 world, view, projection, identity;
  Graphics_GetMatrix(eMatrix_World, &world);
  Graphics_GetMatrix(eMatrix_View, &view);
  Graphics_GetMatrix(eMatrix_Projection, &projection);
  MatrixIdentity(identity);
  Graphics_SetMatrices(&identity, &identity, &identity);
  StateManager_Save();
  auto& v = StateManager.values;
  v.cullMode = 0;
  v.alphaTestEnable = false;
  v.blendEnable = false;
  v.colourWriteMask = (flags & 1) ? 0xF : 0;
  v.depthEnable = (flags & 2) != 0;
  v.depthWrite = (flags & 2) != 0;
  v.depthFunc = D3D11_COMPARISON_ALWAYS;
  StateManager_MarkDirty(eSMDirty_AllButMatricesAndLights);
  const bool several = t.colourCount > 1;
  if (several) RenderTarget_Push();
  Shader* shader = Shader_Pending();
  Shader_SetPending(nullptr);
  for (int32_t i = 0; i < t.colourCount; ++i) {
    if (several) RenderTarget_Set(0, t.colourTexture[i]);
    struct Vertex16 {
      float x, y, z;
      uint32_t colour;
    };
    auto* vertices = static_cast<Vertex16*>(Batch_Alloc(ePrim_TriangleStrip, nullptr, 16, 4));
    if (vertices == nullptr) break;
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (int k = 0; k < 4; ++k) vertices[k] = {corners[k][0], corners[k][1], depth, colour};
    Batch_Flush();
  }
  if (several) RenderTarget_Pop();
  Graphics_SetMatrices(&world, &view, &projection);
  StateManager_Restore();
  Shader_SetPending(shader);
}

}  // namespace

void Graphics_Clear(uint32_t colour, float depth, int32_t, uint32_t flags) {
  if (GR_D3D_Context == nullptr || flags == 0) return;
  ClearTargets t;
  CollectClearTargets(&t);
  D3D11_VIEWPORT viewport{0, 0, float(t.width), float(t.height), 0, 1};
  UINT count = 1;
  GR_D3D_Context->RSGetViewports(&count, &viewport);
  const bool wholeTarget = count == 0 || (viewport.TopLeftX == 0 && viewport.TopLeftY == 0 &&
                                          viewport.Width == float(t.width) && viewport.Height == float(t.height));
  if (wholeTarget) {
    StateManager_Save();
    float rgba[4];
    UnpackColour(colour, rgba);
    if (flags & 1)
      for (int32_t i = 0; i < t.colourCount; ++i) GR_D3D_Context->ClearRenderTargetView(t.colour[i], rgba);
    if ((flags & 2) && t.depth)
      GR_D3D_Context->ClearDepthStencilView(t.depth, D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 1.0f, 0);
    StateManager_Restore();
  } else {
    ClearByQuad(t, colour, depth, flags);
  }
  ++ClearCount;
}

void Graphics_CopyToTarget(Texture* destination, int32_t x, int32_t y, Texture* source, int32_t sourceX,
                           int32_t sourceY, int32_t width, int32_t height) {
  if (destination == nullptr || source == nullptr || source->width <= 0 || source->height <= 0) return;
  Batch_Flush();
  Matrix44 saved[5];
  for (int32_t which = 0; which < 5; ++which) Graphics_GetMatrix(which, &saved[which]);
  // An orthographic view of the destination: (0, 0) at its top left, y down.
  Matrix44 view, projection;
  MatrixIdentity(view);
  MatrixIdentity(projection);
  projection[0] = 2.0f / float(destination->width);
  projection[5] = -2.0f / float(destination->height);
  projection[12] = -1.0f;
  projection[13] = 1.0f;
  Graphics_SetMatrices(&saved[eMatrix_World], &view, &projection);
  struct Vertex24 {
    float u, v;
    uint32_t colour;
    float x, y, z;
  };
  const float u0 = float(sourceX) / float(source->width), v0 = float(sourceY) / float(source->height);
  const float u1 = float(sourceX + width) / float(source->width), v1 = float(sourceY + height) / float(source->height);
  const float x0 = float(x), y0 = float(y), x1 = float(x + width), y1 = float(y + height);
  const Vertex24 corners[4] = {{u0, v0, 0xFFFFFFFFu, x0, y0, 0}, {u1, v0, 0xFFFFFFFFu, x1, y0, 0},
                               {u1, v1, 0xFFFFFFFFu, x1, y1, 0}, {u0, v1, 0xFFFFFFFFu, x0, y1, 0}};
  if (auto* quad = static_cast<Vertex24*>(Batch_Alloc(ePrim_TriangleList, source, 24, 6))) {
    const int order[6] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < 6; ++i) quad[i] = corners[order[i]];
  }
  Batch_Flush();
  for (int32_t which = 0; which < 5; ++which) Graphics_SetMatrix(which, saved[which]);
  Graphics_SetMatrices(&saved[eMatrix_World], &saved[eMatrix_View], &saved[eMatrix_Projection]);
  const float* raw = GraphicsFrontEnd.rawViewport;
  Graphics_SetViewportRaw(int32_t(raw[0]), int32_t(raw[1]), int32_t(raw[2]), int32_t(raw[3]));
}

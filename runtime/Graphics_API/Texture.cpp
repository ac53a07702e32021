#include "runtime/Graphics_API/Texture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/ReadPNG.h"
#include "runtime/Graphics_API/StateObjects.h"
#include "runtime/Main/FileSupport.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

Texture* TextureList = nullptr;
int32_t TextureBindCount = 0;
int32_t ClearCount = 0;
TextureHooks TextureLinks;

namespace {

constexpr int32_t kStages = 8;
constexpr int32_t kTargetLevels = 8;
constexpr int32_t kFixedSizeLimit = 0x4000;

struct TargetLevel {
  Texture* colour[4];
  Texture* depth;
};

TargetLevel targetStack[kTargetLevels];
int32_t targetTop = 0;
Texture* boundAtStage[kStages];
Texture* whiteTexture = nullptr;
Texture* backBufferTexture = nullptr;
int32_t maxTextureSize = 2048;

template <class T>
void ReleaseAndForget(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

void FlushBatch() {
  if (TextureLinks.flushBatch) TextureLinks.flushBatch();
}

void ForgetPending(Texture* texture) {
  if (TextureLinks.forgetPendingTexture) TextureLinks.forgetPendingTexture(texture);
}

DXGI_FORMAT DxgiFormatOf(int32_t code) {
  switch (code) {
    case 1: case 2: return DXGI_FORMAT_BC1_UNORM;
    case 3: case 4: return DXGI_FORMAT_BC2_UNORM;
    case 5: return DXGI_FORMAT_BC3_UNORM;
    case 6: return DXGI_FORMAT_R8G8B8A8_UNORM;
    case 9: return DXGI_FORMAT_R16_FLOAT;
    case 10: return DXGI_FORMAT_R32_FLOAT;
    case 11: return DXGI_FORMAT_B5G6R5_UNORM;
    default: return DXGI_FORMAT_UNKNOWN;
  }
}

int32_t UploadBytesPerPixel(int32_t code) {
  switch (code) {
    case 6: case 10: return 4;
    case 9: case 11: return 2;
    default: return 0;
  }
}

bool IsRawData(const uint8_t* data, size_t size) {
  return data && size >= 16 && std::memcmp(data, "RAW ", 4) == 0;
}
bool IsPngData(const uint8_t* data, size_t size) {
  static const uint8_t signature[4] = {0x89, 0x50, 0x4E, 0x47};
  return data && size >= 4 && std::memcmp(data, signature, 4) == 0;
}

uint32_t ReadU32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

// The pixels a "RAW " header promises must be there; a short block is no
// image at all.
bool RawHeader(const uint8_t* data, size_t size, int32_t* width, int32_t* height, bool* sixteenBit) {
  if (!IsRawData(data, size)) return false;
  const uint32_t w = ReadU32(data + 4), h = ReadU32(data + 8);
  *sixteenBit = ReadU32(data + 12) == 1;
  if (w == 0 || h == 0 || w > 0x8000 || h > 0x8000) return false;
  if (size - 16 < uint64_t(w) * h * (*sixteenBit ? 2 : 4)) return false;
  *width = static_cast<int32_t>(w);
  *height = static_cast<int32_t>(h);
  return true;
}

Texture* NewTexture(int32_t width, int32_t height, int32_t mipLimit, int32_t format) {
  auto* texture = new Texture{};
  texture->format = format;
  texture->width = width;
  texture->height = height;
  texture->mipLimit = mipLimit;
  texture->page = -1;
  texture->next = TextureList;
  TextureList = texture;
  return texture;
}

void Unlink(Texture* texture) {
  for (Texture** link = &TextureList; *link; link = &(*link)->next) {
    if (*link == texture) {
      *link = texture->next;
      return;
    }
  }
}

// One mip level from the previous: 2 x 2 averages, or pairs along the one
// side longer than 1; each 8-bit channel summed and truncated.
void HalveLevel(const uint32_t* from, int32_t w, int32_t h, uint32_t* to, int32_t* nw, int32_t* nh) {
  *nw = std::max(1, w / 2);
  *nh = std::max(1, h / 2);
  for (int32_t y = 0; y < *nh; ++y)
    for (int32_t x = 0; x < *nw; ++x) {
      const uint32_t* sources[4];
      int count;
      if (w > 1 && h > 1) {
        sources[0] = &from[(2 * y) * w + 2 * x];
        sources[1] = &from[(2 * y) * w + 2 * x + 1];
        sources[2] = &from[(2 * y + 1) * w + 2 * x];
        sources[3] = &from[(2 * y + 1) * w + 2 * x + 1];
        count = 4;
      } else if (w > 1) {
        sources[0] = &from[2 * x];
        sources[1] = &from[2 * x + 1];
        count = 2;
      } else {
        sources[0] = &from[(2 * y) * w];
        sources[1] = &from[(2 * y + 1) * w];
        count = 2;
      }
      uint32_t result = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sum = 0;
        for (int i = 0; i < count; ++i) sum += (*sources[i] >> shift) & 0xFF;
        result |= (sum / static_cast<uint32_t>(count)) << shift;
      }
      to[y * *nw + x] = result;
    }
}

int32_t MipLevelsFor(const Texture* texture, int32_t w, int32_t h, bool mipsPossible, int32_t mipMode) {
  const bool wanted = mipMode == 1 || (mipMode == 2 && (texture->flags & kTextureMarkedForMips));
  if (!mipsPossible || !wanted) return 1;
  int32_t levels = 1;
  for (int32_t side = std::max(w, h); side > 1; side >>= 1) ++levels;
  if (texture->mipLimit > 0 && levels >= texture->mipLimit + 1) levels = texture->mipLimit + 1;
  return levels;
}

void UploadMipChain(ID3D11Texture2D* d3dTexture, const uint32_t* image, int32_t w, int32_t h, int32_t levels) {
  const size_t firstLevel = size_t(std::max(1, w / 2)) * std::max(1, h / 2);
  auto* scratchA = static_cast<uint32_t*>(MEM_ALLOC(static_cast<uint32_t>(firstLevel * 4), false));
  auto* scratchB = static_cast<uint32_t*>(MEM_ALLOC(static_cast<uint32_t>(firstLevel * 4), false));
  const uint32_t* previous = image;
  uint32_t* next = scratchA;
  for (int32_t level = 1; level < levels && (w > 1 || h > 1); ++level) {
    int32_t nw, nh;
    HalveLevel(previous, w, h, next, &nw, &nh);
    GR_D3D_Context->UpdateSubresource(d3dTexture, static_cast<UINT>(level), nullptr, next,
                                      static_cast<UINT>(nw * 4), 0);
    previous = next;
    next = next == scratchA ? scratchB : scratchA;
    w = nw;
    h = nh;
  }
  MEM_FREE(scratchA);
  MEM_FREE(scratchB);
}

void CreateRenderTargetObjects(Texture* texture, TextureD3DData* part, DXGI_FORMAT format) {
  ID3D11Resource* colour = part->msaaTexture ? part->msaaTexture : part->texture;
  if (colour) {
    HRESULT hr = GR_D3D_Device->CreateRenderTargetView(colour, nullptr, &part->targetView);
    CheckHResult(hr, "GR_D3D_Device->CreateRenderTargetView", __FILE__, __LINE__);
  }
  (void)format;
  if ((texture->flags & kTextureOwnDepth) != kTextureOwnDepth) return;
  D3D11_TEXTURE2D_DESC depth = part->description;
  depth.MipLevels = 1;
  depth.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
  depth.BindFlags = D3D11_BIND_DEPTH_STENCIL;
  if (part->msaaTexture) depth.SampleDesc.Count = static_cast<UINT>(Display.multisampleLevel);
  HRESULT hr = GR_D3D_Device->CreateTexture2D(&depth, nullptr, &part->depthTexture);
  if (CheckHResult(hr, "GR_D3D_Device->CreateTexture2D", __FILE__, __LINE__)) return;
  D3D11_VIEW_DESC view;
  view.ViewDimension = Display.multisampleLevel >= 1 ? D3D11_DIMENSION_TEXTURE2DMS : D3D11_DIMENSION_TEXTURE2D;
  hr = GR_D3D_Device->CreateDepthStencilView(part->depthTexture, &view, &part->depthView);
  CheckHResult(hr, "GR_D3D_Device->CreateDepthStencilView", __FILE__, __LINE__);
}

bool IsColourTargetAnywhere(const Texture* texture) {
  for (int32_t level = 0; level <= targetTop; ++level)
    for (Texture* colour : targetStack[level].colour)
      if (colour == texture) return true;
  return false;
}

void UnbindFromStages(Texture* texture) {
  for (int32_t stage = 0; stage < kStages; ++stage)
    if (boundAtStage[stage] == texture) Texture_SetStageChecked(stage, nullptr, true);
}

}  // namespace

// ---- creation ----

int32_t Texture_RoundUpSize(int32_t n) {
  if (n <= 1) return 1;
  int32_t size = 1;
  while (size < n && size < maxTextureSize) size <<= 1;
  return std::min(size, maxTextureSize);
}

Texture* Texture_Create(int32_t width, int32_t height, int32_t mipLimit, uint32_t creationFlags, int32_t format) {
  if (width <= 0 || height <= 0) return NewTexture(0, 0, mipLimit, format);
  Texture* texture;
  if (creationFlags & kCreateRenderTarget) {
    texture = NewTexture(width, height, 0, format);
    if (creationFlags & kCreateOwnDepth) texture->flags |= kTextureOwnDepth;
  } else {
    texture = NewTexture(Texture_RoundUpSize(width), Texture_RoundUpSize(height), mipLimit, format);
    const uint64_t bytes = uint64_t(texture->width) * texture->height * 4 + 16;
    texture->pixels = static_cast<uint32_t*>(MEM_ALLOC(static_cast<uint32_t>(bytes), false));
  }
  if (creationFlags & kCreateMarkForMips) texture->flags |= kTextureMarkedForMips;
  if (creationFlags & kCreateSpared) texture->flags |= kTextureSpared;
  return texture;
}

Texture* Texture_CreateFromRGBA(const uint32_t* pixels, int32_t width, int32_t height, TextureImageInfo* info) {
  Texture* texture = Texture_Create(width, height, 0, 0, 6);
  if (info) {
    *info = TextureImageInfo{texture->width, texture->height, 32, 0, 6, {6, -1}};
  }
  Texture_UpdatePixels(texture, 0, width, height, pixels);
  return texture;
}

Texture* Texture_CreateFromData(const uint8_t* data, size_t size, TextureImageInfo* info, int32_t, bool mayScale) {
  int32_t width = 0, height = 0;
  bool sixteenBit = false;
  if (IsRawData(data, size)) {
    if (!RawHeader(data, size, &width, &height, &sixteenBit)) return nullptr;
    Texture* texture = NewTexture(width, height, 0, sixteenBit ? 11 : 6);
    texture->sourceData = data;
    texture->sourceSize = size;
    if (info) *info = TextureImageInfo{width, height, sixteenBit ? 16 : 32, 0, texture->format, {0, 0}};
    return texture;
  }
  if (!IsPngData(data, size)) return nullptr;
  if (!ReadPNG_GetSize(data, size, &width, &height)) {
    DebugConsole->Output("an error occured");
    width = height = 1;
  }
  Texture* texture = NewTexture(width, height, 0, 6);
  texture->sourceData = data;
  texture->sourceSize = size;
  if (!mayScale) texture->flags |= kTextureNoScaleDown;
  if (info) *info = TextureImageInfo{width, height, 32, 0, 6, {0, 0}};
  return texture;
}

void Texture_UpdatePixels(Texture* texture, int32_t, int32_t width, int32_t height, const uint32_t* pixels) {
  if (texture == nullptr || pixels == nullptr || width <= 0 || height <= 0) return;
  if (texture->format != 11 && texture->pixels != nullptr) {
    const int32_t w = std::min(width, texture->width), h = std::min(height, texture->height);
    const bool repeatColumn = w < texture->width;
    for (int32_t y = 0; y < h; ++y) {
      uint32_t* row = texture->pixels + size_t(y) * texture->width;
      std::memcpy(row, pixels + size_t(y) * width, size_t(w) * 4);
      if (repeatColumn) row[w] = row[w - 1];
    }
    // The row below repeats the last one (with its repeated column, so the
    // corner comes along too).
    if (h < texture->height)
      std::memcpy(texture->pixels + size_t(h) * texture->width, texture->pixels + size_t(h - 1) * texture->width,
                  size_t(w + (repeatColumn ? 1 : 0)) * 4);
  }
  if (texture->d3d && texture->d3d->texture && texture->pixels && GR_D3D_Context)
    GR_D3D_Context->UpdateSubresource(texture->d3d->texture, 0, nullptr, texture->pixels,
                                      static_cast<UINT>(texture->width * 4), 0);
}

bool Texture_UpdateRegion(Texture* texture, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (texture == nullptr || texture->pixels == nullptr) return false;
  const int32_t left = std::max(0, x), top = std::max(0, y);
  const int32_t right = std::min(texture->width, x + width), bottom = std::min(texture->height, y + height);
  if (left >= right || top >= bottom || texture->d3d == nullptr || texture->d3d->texture == nullptr ||
      GR_D3D_Context == nullptr)
    return true;
  D3D11_BOX box{UINT(left), UINT(top), 0, UINT(right), UINT(bottom), 1};
  GR_D3D_Context->UpdateSubresource(texture->d3d->texture, 0, &box,
                                    texture->pixels + size_t(top) * texture->width + left,
                                    static_cast<UINT>(texture->width * 4), 0);
  return true;
}

void SetupD3DTexture(Texture* texture, int32_t mipMode) {
  if (texture == nullptr || GR_D3D_Device == nullptr) return;
  // 1. The image the texture is made from.
  const void* image = nullptr;
  uint32_t* decoded = nullptr;
  int32_t w = texture->width, h = texture->height;
  bool sixteenBit = false;
  if (IsRawData(texture->sourceData, texture->sourceSize)) {
    if (RawHeader(texture->sourceData, texture->sourceSize, &w, &h, &sixteenBit)) image = texture->sourceData + 16;
  } else if (IsPngData(texture->sourceData, texture->sourceSize)) {
    // The size is checked before decoding so an oversized image is refused
    // without being unpacked.
    if (ReadPNG_GetSize(texture->sourceData, texture->sourceSize, &w, &h) && w <= kFixedSizeLimit &&
        h <= kFixedSizeLimit)
      image = decoded = ReadPNG_Decode(texture->sourceData, texture->sourceSize, &w, &h, false);
  } else if (texture->sourceData == nullptr) {
    image = texture->pixels;
  }
  const bool renderTarget = texture->sourceData == nullptr && texture->pixels == nullptr;
  // 2. A fixed limit, whatever the device allows. The texture is tried
  // again at every bind; the modal message comes once, not every frame.
  if (w > kFixedSizeLimit || h > kFixedSizeLimit) {
    if (decoded) MEM_FREE(decoded);
    if (texture->flags & kTextureOversizeReported) return;
    texture->flags |= kTextureOversizeReported;
    char message[256];
    std::snprintf(message, sizeof message,
                  "Attempting to create a texture of size %d x %d in SetupD3DTexture, this is bigger than the "
                  "maximum allowable dimension (%d)\n",
                  texture->width, texture->height, kFixedSizeLimit);
    ShowMessageBox(message);
    return;
  }
  if (!renderTarget && image == nullptr) {
    // Data that cannot be read makes no texture; binding it binds white.
    return;
  }
  // 3..5. Format, mip levels and description.
  const DXGI_FORMAT format = DxgiFormatOf(texture->format);
  auto* part = static_cast<TextureD3DData*>(MEM_ALLOC(sizeof(TextureD3DData), true));
  const int32_t bytesPerPixel = std::max(1, UploadBytesPerPixel(texture->format));
  if (bytesPerPixel == 4 && image) part->flags |= kD3DMipsPossible;
  const int32_t levels = MipLevelsFor(texture, w, h, (part->flags & kD3DMipsPossible) != 0, mipMode);
  D3D11_TEXTURE2D_DESC& desc = part->description;
  desc = D3D11_TEXTURE2D_DESC{};
  desc.Width = static_cast<UINT>(std::max(1, w));
  desc.Height = static_cast<UINT>(std::max(1, h));
  desc.MipLevels = static_cast<UINT>(levels);
  desc.Format = format;
  desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
  // 6. Render targets, multisampled when the device offers it.
  if (renderTarget) {
    UINT quality = 0;
    if (Display.multisampleLevel >= 1) {
      HRESULT hr = GR_D3D_Device->CheckMultisampleQualityLevels(format, static_cast<UINT>(Display.multisampleLevel),
                                                                &quality);
      CheckHResult(hr, "GR_D3D_Device->CheckMultisampleQualityLevels", __FILE__, __LINE__);
    }
    if (quality != 0) {
      D3D11_TEXTURE2D_DESC msaa = desc;
      msaa.SampleDesc.Count = static_cast<UINT>(Display.multisampleLevel);
      msaa.BindFlags = D3D11_BIND_RENDER_TARGET;
      HRESULT hr = GR_D3D_Device->CreateTexture2D(&msaa, nullptr, &part->msaaTexture);
      CheckHResult(hr, "GR_D3D_Device->CreateTexture2D", __FILE__, __LINE__);
      part->flags |= kD3DHasMsaa;
    } else {
      desc.BindFlags |= D3D11_BIND_RENDER_TARGET;
    }
  }
  // 7. The texture, its first level and the mip chain.
  HRESULT hr = GR_D3D_Device->CreateTexture2D(&desc, nullptr, &part->texture);
  if (!CheckHResult(hr, "GR_D3D_Device->CreateTexture2D", __FILE__, __LINE__) && image) {
    GR_D3D_Context->UpdateSubresource(part->texture, 0, nullptr, image, static_cast<UINT>(w * bytesPerPixel), 0);
    if (levels > 1) {
      UploadMipChain(part->texture, static_cast<const uint32_t*>(image), w, h, levels);
      part->flags |= kD3DMipsBuilt;
    }
  }
  // 8. Shader view.
  if (part->texture) {
    hr = GR_D3D_Device->CreateShaderResourceView(part->texture, nullptr, &part->shaderView);
    CheckHResult(hr, "GR_D3D_Device->CreateShaderResourceView", __FILE__, __LINE__);
  }
  // 9. Target and depth views.
  if (renderTarget) CreateRenderTargetObjects(texture, part, format);
  // 10. Attach.
  part->deviceGeneration = Display.deviceGeneration;
  texture->d3d = part;
  if (decoded) MEM_FREE(decoded);
  if (!(texture->flags & kTextureCreationReported)) {
    texture->flags |= kTextureCreationReported;
    if (TextureLinks.textureDebugMessages)
      DebugConsole->Output("Texture created: %d x %d (page %d)\n", texture->width, texture->height, texture->page);
  }
}

void Texture_Prepare(Texture* texture, bool resolve, int32_t mipMode) {
  if (texture == nullptr || GR_D3D_Device == nullptr) return;
  TextureD3DData* part = texture->d3d;
  const bool stale = part == nullptr || part->deviceGeneration != Display.deviceGeneration;
  bool rebuild = stale;
  if (mipMode != -1 && part != nullptr && !stale) {
    const bool possible = part->flags & kD3DMipsPossible, built = part->flags & kD3DMipsBuilt;
    const bool marked = texture->flags & kTextureMarkedForMips;
    rebuild = (mipMode == 1 && possible && !built) || (mipMode == 0 && built) ||
              (mipMode == 2 && ((marked && !built) || (!marked && built)));
  }
  if (rebuild) {
    if (texture->d3d) Texture_ReleaseD3D(texture);
    SetupD3DTexture(texture, mipMode == -1 ? 0 : mipMode);
  }
  part = texture->d3d;
  if (resolve && part && (part->flags & (kD3DHasMsaa | kD3DRenderedInto)) == (kD3DHasMsaa | kD3DRenderedInto)) {
    GR_D3D_Context->ResolveSubresource(part->texture, 0, part->msaaTexture, 0, part->description.Format);
    part->flags &= ~kD3DRenderedInto;
  }
}

void Texture_PrepareStage0(Texture* texture) {
  Texture_Prepare(texture, true, static_cast<int32_t>(GPUState_GetSamplerState(0, eSS_MipEnable)));
}

void Texture_ReleaseD3D(Texture* texture) {
  if (texture == nullptr || texture->d3d == nullptr) return;
  TextureD3DData* part = texture->d3d;
  ReleaseAndForget(part->targetView);
  ReleaseAndForget(part->shaderView);
  ReleaseAndForget(part->texture);
  ReleaseAndForget(part->depthView);
  ReleaseAndForget(part->depthTexture);
  ReleaseAndForget(part->msaaTexture);
  MEM_FREE(part);
  texture->d3d = nullptr;
  if (texture->flags & kTextureCreationReported) {
    texture->flags &= ~kTextureCreationReported;
    if (TextureLinks.textureDebugMessages)
      DebugConsole->Output("Texture released: %d x %d (page %d)\n", texture->width, texture->height, texture->page);
  }
}

void Texture_Release(Texture* texture) {
  if (texture == nullptr) return;
  ForgetPending(texture);
  RenderTarget_Forget(texture);
  Texture_ReleaseD3D(texture);
}

void Texture_ReleaseAllD3D() {
  for (int32_t stage = 0; stage < kStages; ++stage) boundAtStage[stage] = nullptr;
  for (Texture* texture = TextureList; texture; texture = texture->next) Texture_ReleaseD3D(texture);
}

void Texture_Free(Texture* texture) {
  if (texture == nullptr) return;
  ForgetPending(texture);
  if (texture != backBufferTexture && IsColourTargetAnywhere(texture)) {
    ReportRuntimeError("Cannot free this surface - call surface_reset_target before calling surface_free\n", false);
    return;
  }
  RenderTarget_Forget(texture);
  UnbindFromStages(texture);
  Texture_ReleaseD3D(texture);
  // Source data is borrowed from the loaded game data; the CPU copy is ours.
  if (texture->pixels) MEM_FREE(texture->pixels);
  Unlink(texture);
  delete texture;
}

// ---- stages ----

void Texture_SetStage(int32_t stage, Texture* texture) { Texture_SetStageChecked(stage, texture, false); }

Texture* Texture_GetStage(int32_t stage) { return stage >= 0 && stage < kStages ? boundAtStage[stage] : nullptr; }

void Texture_SetStageChecked(int32_t stage, Texture* texture, bool force) {
  if (stage < 0 || stage >= kStages) return;
  if (!force) {
    if (boundAtStage[stage] == texture) return;
    if (targetTop > 0 && texture != nullptr) {
      if (targetStack[targetTop].depth == texture) {
        DebugConsole->Output("Trying to set texture that is also bound as depth buffer - bailing...\n");
        return;
      }
      for (Texture* colour : targetStack[targetTop].colour)
        if (colour == texture) {
          DebugConsole->Output("Trying to set texture that is also bound as surface - bailing...\n");
          return;
        }
    }
  }
  if (GR_D3D_Device == nullptr) return;
  if (texture && boundAtStage[stage] == nullptr) StateManager_MarkDirty(0x10u << stage);
  ID3D11ShaderResourceView* view = nullptr;
  boundAtStage[stage] = texture;
  if (texture) {
    Texture_Prepare(texture, true, static_cast<int32_t>(GPUState_GetSamplerState(stage, eSS_MipEnable)));
    if (texture->d3d) view = texture->d3d->shaderView;
  }
  if (view == nullptr) {
    if (texture) boundAtStage[stage] = nullptr;  // no device part: the stage counts as empty
    if (whiteTexture && whiteTexture != texture) {
      Texture_Prepare(whiteTexture, true, -1);
      if (whiteTexture->d3d) view = whiteTexture->d3d->shaderView;
    }
  }
  GR_D3D_Context->PSSetShaderResources(static_cast<UINT>(stage), 1, &view);
  ++TextureBindCount;
}

void Texture_BindDefaults() {
  if (GR_D3D_Context == nullptr) return;
  ID3D11ShaderResourceView* view = nullptr;
  if (whiteTexture) {
    Texture_Prepare(whiteTexture, true, -1);
    if (whiteTexture->d3d) view = whiteTexture->d3d->shaderView;
  }
  for (int32_t stage = 0; stage < kStages; ++stage) {
    GR_D3D_Context->PSSetShaderResources(static_cast<UINT>(stage), 1, &view);
    boundAtStage[stage] = nullptr;
  }
}

// ---- render targets ----

bool RenderTarget_Push() {
  if (targetTop + 1 >= kTargetLevels) return false;
  targetStack[targetTop + 1] = targetStack[targetTop];
  ++targetTop;
  return true;
}

bool RenderTarget_Pop() {
  FlushBatch();
  if (targetTop > 0) {
    targetStack[targetTop] = TargetLevel{};
    --targetTop;
  }
  RenderTarget_Apply();
  return true;
}

bool RenderTarget_Set(int32_t index, Texture* texture) {
  FlushBatch();
  if (index < 0 || index > 3) return false;
  targetStack[targetTop].colour[index] = texture;
  if (index == 0) targetStack[targetTop].depth = texture;
  RenderTarget_Apply();
  return true;
}

Texture* RenderTarget_Get(int32_t index) {
  return index >= 0 && index < 4 ? targetStack[targetTop].colour[index] : nullptr;
}
int32_t RenderTarget_Depth() { return targetTop; }

void RenderTarget_Forget(Texture* texture) {
  if (texture == nullptr) return;
  for (TargetLevel& level : targetStack) {
    for (Texture*& colour : level.colour)
      if (colour == texture) colour = nullptr;
    if (level.depth == texture) level.depth = nullptr;
  }
}

void RenderTarget_Apply() {
  if (GR_D3D_Context == nullptr) return;
  ID3D11RenderTargetView* views[4] = {};
  ID3D11DepthStencilView* depthView = nullptr;
  bool anyColour = false;
  const TargetLevel& top = targetStack[targetTop];
  for (int32_t i = 0; i < 4; ++i) {
    Texture* texture = top.colour[i];
    if (texture == nullptr) continue;
    Texture_Prepare(texture, false, -1);
    if (texture->d3d == nullptr) continue;
    if (texture->d3d->flags & kD3DHasMsaa) texture->d3d->flags |= kD3DRenderedInto;
    views[i] = texture->d3d->targetView;
    anyColour |= views[i] != nullptr;
    UnbindFromStages(texture);
  }
  if (top.depth && top.depth->d3d) depthView = top.depth->d3d->depthView;
  if (!anyColour && depthView == nullptr) {
    views[0] = Display.backBufferView;
  }
  GR_D3D_Context->OMSetRenderTargets(4, views, depthView);
}

// ---- defaults ----

void Texture_SetMaxSize(D3D_FEATURE_LEVEL level) {
  switch (level) {
    case D3D_FEATURE_LEVEL_9_1: case D3D_FEATURE_LEVEL_9_2: maxTextureSize = 2048; break;
    case D3D_FEATURE_LEVEL_9_3: maxTextureSize = 4096; break;
    case D3D_FEATURE_LEVEL_10_0: case D3D_FEATURE_LEVEL_10_1: maxTextureSize = 8192; break;
    case D3D_FEATURE_LEVEL_11_0: case D3D_FEATURE_LEVEL_11_1: maxTextureSize = 16384; break;
    default: maxTextureSize = 2048; break;
  }
}

int32_t Texture_GetMaxSize() { return maxTextureSize; }
Texture* Texture_GetWhite() { return whiteTexture; }
Texture* Texture_GetBackBuffer() { return backBufferTexture; }

void Texture_CreateWhite() {
  const int32_t side = std::min(16, maxTextureSize);
  whiteTexture = Texture_Create(side, side, 1, 0, 6);
  if (whiteTexture->pixels)
    std::fill(whiteTexture->pixels, whiteTexture->pixels + size_t(side) * side, 0xFFFFFFFFu);
}

void Texture_RecreateBackBufferOnly() {
  if (backBufferTexture) Texture_Free(backBufferTexture);
  backBufferTexture = nullptr;
  int32_t w = 1, h = 1;
  if (Display.backBuffer) {
    D3D11_TEXTURE2D_DESC desc;
    Display.backBuffer->GetDesc(&desc);
    w = std::max<int32_t>(1, static_cast<int32_t>(desc.Width));
    h = std::max<int32_t>(1, static_cast<int32_t>(desc.Height));
  }
  backBufferTexture = Texture_Create(w, h, 0, kCreateRenderTarget | kCreateSpared, 6);
  Texture_Prepare(backBufferTexture, true, -1);
}

void Texture_RecreateBackBuffer() {
  if (whiteTexture) Texture_Free(whiteTexture);
  whiteTexture = nullptr;
  Texture_CreateWhite();
  Texture_RecreateBackBufferOnly();
}

void Texture_FreeDefaults() {
  if (whiteTexture) Texture_Free(whiteTexture);
  whiteTexture = nullptr;
  if (backBufferTexture) Texture_Free(backBufferTexture);
  backBufferTexture = nullptr;
}

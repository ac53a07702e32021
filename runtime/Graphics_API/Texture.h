// Textures and render targets: the runtime's record of each device texture,
// made lazily from the image data it keeps; the render-target stack, the
// eight pixel-shader stages, the white and back-buffer textures and clears.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/d3d11/Device.h"

// Texture flags.
constexpr uint32_t kTextureOwnDepth = 0x9;        // render target with its own depth buffer (both bits)
constexpr uint32_t kTextureNoScaleDown = 0x2;     // PNG data must not be scaled down
constexpr uint32_t kTextureMarkedForMips = 0x10;  // mip-maps built in mip mode 2
constexpr uint32_t kTextureCreationReported = 0x80;
constexpr uint32_t kTextureSpared = 0x100;        // kept by a partial release of all textures
constexpr uint32_t kTextureOversizeReported = 0x200;  // the too-large message was shown once

// Creation flags of Texture_Create.
constexpr uint32_t kCreateRenderTarget = 0x2;
constexpr uint32_t kCreateOwnDepth = 0x4;
constexpr uint32_t kCreateMarkForMips = 0x20;
constexpr uint32_t kCreateSpared = 0x40;

// Flags of the device part.
constexpr uint32_t kD3DRenderedInto = 0x1;
constexpr uint32_t kD3DHasMsaa = 0x2;
constexpr uint32_t kD3DMipsPossible = 0x4;
constexpr uint32_t kD3DMipsBuilt = 0x8;

struct TextureD3DData {
  D3D11_TEXTURE2D_DESC description;
  ID3D11Texture2D* texture;
  ID3D11ShaderResourceView* shaderView;
  ID3D11Texture2D* msaaTexture;
  ID3D11RenderTargetView* targetView;
  ID3D11Texture2D* depthTexture;
  ID3D11DepthStencilView* depthView;
  uint32_t deviceGeneration;
  uint32_t flags;
};

struct Texture {
  int32_t format;
  int32_t width, height;
  int32_t mipLimit;
  int32_t page;
  uint32_t flags;
  TextureD3DData* d3d;
  uint32_t* pixels;            // CPU copy, width x height; null for data-backed textures and targets
  const uint8_t* sourceData;   // "RAW " or PNG bytes, kept by reference
  size_t sourceSize;
  Texture* next;
};

// What the creation operations report to the texture-page code.
struct TextureImageInfo {
  int32_t width, height;
  int32_t bitsPerPixel;
  int32_t zero;
  int32_t format;
  int32_t extra[2];  // 6 and -1 from Texture_CreateFromRGBA
};

// The head of the list of every texture.
extern Texture* TextureList;

Texture* Texture_Create(int32_t width, int32_t height, int32_t mipLimit, uint32_t creationFlags, int32_t format);
int32_t Texture_RoundUpSize(int32_t n);
Texture* Texture_CreateFromRGBA(const uint32_t* pixels, int32_t width, int32_t height, TextureImageInfo* info);
Texture* Texture_CreateFromData(const uint8_t* data, size_t size, TextureImageInfo* info, int32_t unused,
                                bool mayScale);
void Texture_UpdatePixels(Texture* texture, int32_t unused, int32_t width, int32_t height, const uint32_t* pixels);
bool Texture_UpdateRegion(Texture* texture, int32_t x, int32_t y, int32_t width, int32_t height);
void SetupD3DTexture(Texture* texture, int32_t mipMode);
void Texture_Prepare(Texture* texture, bool resolve, int32_t mipMode);
void Texture_PrepareStage0(Texture* texture);
void Texture_Release(Texture* texture);
void Texture_ReleaseD3D(Texture* texture);
// Releases the device part of every texture (device loss and shut-down).
void Texture_ReleaseAllD3D();
void Texture_Free(Texture* texture);

void Texture_SetStage(int32_t stage, Texture* texture);
void Texture_SetStageChecked(int32_t stage, Texture* texture, bool force);
Texture* Texture_GetStage(int32_t stage);
void Texture_BindDefaults();

bool RenderTarget_Push();
bool RenderTarget_Pop();
bool RenderTarget_Set(int32_t index, Texture* texture);
void RenderTarget_Forget(Texture* texture);
void RenderTarget_Apply();
// Colour target index (0..3) of the top level; null when empty.
Texture* RenderTarget_Get(int32_t index);
int32_t RenderTarget_Depth();

void Texture_CreateWhite();
void Texture_RecreateBackBuffer();
void Texture_RecreateBackBufferOnly();
void Texture_FreeDefaults();
void Texture_SetMaxSize(D3D_FEATURE_LEVEL level);
int32_t Texture_GetMaxSize();
Texture* Texture_GetWhite();
Texture* Texture_GetBackBuffer();

// Clears the current targets: flags 1 colour, 2 depth and stencil.
void Graphics_Clear(uint32_t colour, float depth, int32_t unused, uint32_t flags);

// Pixel transfer. Pixels are 4 bytes each (red, green, blue, alpha), rows
// from the top. The read block comes from the memory manager; the caller
// frees it. Parts outside the texture are zero; null when nothing overlaps.
uint8_t* Texture_ReadPixels(Texture* texture, int32_t x, int32_t y, int32_t width, int32_t height);
uint8_t* Texture_GrabPixels(Texture* texture, int32_t x, int32_t y, int32_t width, int32_t height);
void Texture_WritePixels(const uint8_t* pixels, Texture* texture, int32_t x, int32_t y, int32_t width,
                         int32_t height);

// Draws the rectangle (sourceX, sourceY, width, height) of the source 1:1 at
// (x, y) of the current render target, whose size is the destination's.
// The caller has made the destination the target and chosen the blending.
void Graphics_CopyToTarget(Texture* destination, int32_t x, int32_t y, Texture* source, int32_t sourceX,
                           int32_t sourceY, int32_t width, int32_t height);

// Counters read by the debug overlay.
extern int32_t TextureBindCount;
extern int32_t ClearCount;

// The vertex batch, joined when it starts: the flush before anything that
// changes what the next draw reads, and forgetting a texture it still holds
// as pending. Unset ones do nothing.
struct TextureHooks {
  void (*flushBatch)() = nullptr;
  void (*forgetPendingTexture)(Texture* texture) = nullptr;
  bool textureDebugMessages = false;  // report creation and release on the debug console
};
extern TextureHooks TextureLinks;

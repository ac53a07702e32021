// Textures and render targets: sizes, edge repetition, image data, lazy
// device objects, mip chains, pixel transfer with clipping, the render-target
// stack and clears.
#include <cstring>
#include <vector>

#include "gamedata/tool/DataWriter.h"
#include "gamedata/tool/TextureChunkWriter.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/StateObjectsLinks.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Platform/MemoryManager.h"
#include "tests/unit/FileTestSupport.h"
#include "tests/unit/GpuTestSupport.h"

namespace {

std::vector<uint8_t> RawImage(uint32_t width, uint32_t height, uint32_t depth, size_t pixelBytes) {
  std::vector<uint8_t> data(16 + pixelBytes, 0x5A);
  std::memcpy(data.data(), "RAW ", 4);
  std::memcpy(data.data() + 4, &width, 4);
  std::memcpy(data.data() + 8, &height, 4);
  std::memcpy(data.data() + 12, &depth, 4);
  return data;
}

TEST(DeviceFailureReport, NamesTheCallAndGoesQuietAfterADeviceLoss) {
  RecordingConsole debug, output;
  tagIConsole* savedDebug = DebugConsole;
  tagIConsole* savedOutput = OutputConsole;
  const bool savedHeadless = HeadlessMode;
  DebugConsole = &debug;
  OutputConsole = &output;
  HeadlessMode = true;
  Display.deviceLostReported = false;
  struct Case {
    const char* file;
    const char* shown;
  } cases[] = {{"C:\\src\\Graphics_FunctionsM.cpp", "\\Graphics_FunctionsM.cpp"},
               {"runtime/Graphics_API/Texture.cpp", "/Texture.cpp"},
               {"Plain.cpp", "Plain.cpp"}};
  for (const Case& c : cases) {
    output.text.clear();
    EXPECT_TRUE(CheckHResult(E_INVALIDARG, "GR_D3D_Device->CreateTexture2D", c.file, 42));
    EXPECT_EQ(std::string("Win32 function failed: HRESULT: 0x80070057\n\nCall: GR_D3D_Device->CreateTexture2D at line 42 "
                          "in file ") + c.shown + "\n",
              output.text);
  }
  EXPECT_FALSE(CheckHResult(S_OK, "x", "y", 1));
  EXPECT_FALSE(CheckHResult(S_FALSE, "x", "y", 1)) << "success codes are no failure";
  // A removal whose reason is the removal itself goes to the console, once.
  output.text.clear();
  EXPECT_TRUE(CheckHResult(DXGI_ERROR_DEVICE_REMOVED, "g_SwapChain->Present", "a.cpp", 7));
  EXPECT_TRUE(debug.Contains("HRESULT: 0x887a0005") && debug.Contains("\nDevice lost - reason: 0x887a0005\n"))
      << debug.text;
  EXPECT_TRUE(CheckHResult(E_FAIL, "later", "b.cpp", 8));
  EXPECT_EQ("", output.text);
  EXPECT_FALSE(debug.Contains("later"));
  Display.deviceLostReported = false;
  DebugConsole = savedDebug;
  OutputConsole = savedOutput;
  HeadlessMode = savedHeadless;
}

TEST(TextureSize, RoundsUpToPowersOfTwoWithinTheDeviceMaximum) {
  struct Case {
    D3D_FEATURE_LEVEL level;
    int32_t in, out;
  } cases[] = {{D3D_FEATURE_LEVEL_11_0, 0, 1},     {D3D_FEATURE_LEVEL_11_0, 1, 1},
               {D3D_FEATURE_LEVEL_11_0, 100, 128}, {D3D_FEATURE_LEVEL_11_0, 128, 128},
               {D3D_FEATURE_LEVEL_9_1, 3000, 2048}, {D3D_FEATURE_LEVEL_9_3, 3000, 4096},
               {D3D_FEATURE_LEVEL_10_0, 9000, 8192}, {D3D_FEATURE_LEVEL_11_1, 20000, 16384}};
  for (const Case& c : cases) {
    Texture_SetMaxSize(c.level);
    EXPECT_EQ(c.out, Texture_RoundUpSize(c.in)) << c.in << " at level " << std::hex << c.level;
  }
  Texture_SetMaxSize(D3D_FEATURE_LEVEL_11_0);
}

TEST(TexturePixels, ASmallerImageRepeatsItsLastColumnAndRowOnce) {
  Texture_SetMaxSize(D3D_FEATURE_LEVEL_11_0);
  Texture* texture = Texture_Create(100, 60, 0, 0, 6);
  ASSERT_EQ(128, texture->width);
  ASSERT_EQ(64, texture->height);
  const uint32_t untouched = 0xDEADBEEFu;
  std::fill(texture->pixels, texture->pixels + 128 * 64, untouched);
  std::vector<uint32_t> image(100 * 60);
  for (size_t i = 0; i < image.size(); ++i) image[i] = uint32_t(i);
  Texture_UpdatePixels(texture, 0, 100, 60, image.data());
  auto at = [&](int x, int y) { return texture->pixels[y * 128 + x]; };
  EXPECT_EQ(image[59 * 100 + 99], at(99, 59));
  EXPECT_EQ(at(99, 10), at(100, 10)) << "column 100 repeats column 99";
  EXPECT_EQ(at(42, 59), at(42, 60)) << "row 60 repeats row 59";
  EXPECT_EQ(at(99, 59), at(100, 60)) << "the corner too";
  EXPECT_EQ(untouched, at(101, 10));
  EXPECT_EQ(untouched, at(42, 61));
  EXPECT_EQ(untouched, at(101, 60));
  Texture_Free(texture);
}

TEST(TextureData, RawKeepsItsSizeAndShortDataIsRefused) {
  auto raw32 = RawImage(300, 200, 0, 300 * 200 * 4);
  TextureImageInfo info{};
  Texture* texture = Texture_CreateFromData(raw32.data(), raw32.size(), &info, 0, true);
  ASSERT_NE(nullptr, texture);
  EXPECT_EQ(300, texture->width);
  EXPECT_EQ(200, texture->height);
  EXPECT_EQ(6, texture->format);
  EXPECT_EQ(32, info.bitsPerPixel);
  EXPECT_EQ(nullptr, texture->pixels);
  Texture_Free(texture);

  auto raw16 = RawImage(3, 5, 1, 3 * 5 * 2);
  texture = Texture_CreateFromData(raw16.data(), raw16.size(), &info, 0, true);
  ASSERT_NE(nullptr, texture);
  EXPECT_EQ(11, texture->format);
  EXPECT_EQ(16, info.bitsPerPixel);
  Texture_Free(texture);

  // A header promising more pixels than follow, and bytes that are no image.
  auto shortRaw = RawImage(300, 200, 0, 1000);
  EXPECT_EQ(nullptr, Texture_CreateFromData(shortRaw.data(), shortRaw.size(), &info, 0, true));
  const uint8_t junk[20] = {1, 2, 3};
  EXPECT_EQ(nullptr, Texture_CreateFromData(junk, sizeof junk, &info, 0, true));
}

// The payload of a chunk in a written image (container tag and length, then
// chunks of tag, length and payload); npos when absent.
size_t FindChunk(const std::vector<uint8_t>& image, const char tag[4], uint32_t* length) {
  size_t at = 8;
  while (at + 8 <= image.size()) {
    uint32_t size;
    std::memcpy(&size, image.data() + at + 4, 4);
    if (std::memcmp(image.data() + at, tag, 4) == 0) {
      *length = size;
      return at + 8;
    }
    at += 8 + size_t(size);
  }
  return std::string::npos;
}

uint32_t U32At(const std::vector<uint8_t>& image, size_t at) {
  uint32_t value;
  std::memcpy(&value, image.data() + at, 4);
  return value;
}

TEST(TextureChunks, WrittenPagesAndEntriesReadBack) {
  for (uint32_t major : {1u, 2u}) {
    datawriter::GameDescription game;
    game.header->majorVersion = major;
    std::vector<uint32_t> pixels(5 * 3);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | uint32_t(i);
    std::vector<datawriter::TextureDescription> textures(2);
    textures[0].flags = 1;
    textures[0].group = 7;
    textures[0].data = datawriter::EncodeRawImage(5, 3, pixels);
    textures[1].data = datawriter::EncodeRawImage(1, 1, {0xFFFFFFFFu});
    datawriter::TexturePageEntryDescription entry;
    entry.sourceX = 1;
    entry.sourceWidth = 4;
    entry.sourceHeight = -3;  // signed fields keep their sign
    entry.page = 1;
    datawriter::AddTextureChunks(game, textures, {entry});
    const std::vector<uint8_t> image = datawriter::WriteGameData(game);

    uint32_t length = 0;
    const size_t txtr = FindChunk(image, "TXTR", &length);
    ASSERT_NE(std::string::npos, txtr);
    ASSERT_EQ(2u, U32At(image, txtr));
    const uint32_t recordSize = major >= 2 ? 12 : 8;
    for (uint32_t i = 0; i < 2; ++i) {
      const size_t record = U32At(image, txtr + 4 + 4 * i);
      EXPECT_EQ(textures[i].flags, U32At(image, record));
      if (major >= 2) {
        EXPECT_EQ(textures[i].group, U32At(image, record + 4));
      }
      const uint32_t dataOffset = U32At(image, record + recordSize - 4);
      ASSERT_LE(size_t(dataOffset) + textures[i].data.size(), image.size());
      Texture* texture = Texture_CreateFromData(image.data() + dataOffset, textures[i].data.size(), nullptr, 0,
                                                (textures[i].flags & 1) != 0);
      ASSERT_NE(nullptr, texture) << "record " << i << " at major " << major;
      EXPECT_EQ(i == 0 ? 5 : 1, texture->width);
      EXPECT_EQ(0, std::memcmp(texture->sourceData, textures[i].data.data(), textures[i].data.size()));
      Texture_Free(texture);
    }
    const size_t tpag = FindChunk(image, "TPAG", &length);
    ASSERT_NE(std::string::npos, tpag);
    ASSERT_EQ(1u, U32At(image, tpag));
    const size_t at = U32At(image, tpag + 4);
    int16_t fields[11];
    std::memcpy(fields, image.data() + at, sizeof fields);
    EXPECT_EQ(1, fields[0]);
    EXPECT_EQ(4, fields[2]);
    EXPECT_EQ(-3, fields[3]);
    EXPECT_EQ(1, fields[10]);
  }
}

class TextureDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DebugConsole = &debug_;
    OutputConsole = &output_;
    HeadlessMode = true;  // message boxes go to the output console
    StateManager_InstallDisplayHooks();
    Display_CreateDevice();
    if (GR_D3D_Device == nullptr) GTEST_SKIP() << "no OpenGL context for the graphics device";
    Display_CreateSwapChain(nullptr, 32, 32, 0);
    Texture_SetMaxSize(Display.featureLevel);
    Texture_RecreateBackBuffer();
    if (DisplayHooks.createBuiltinShaders) DisplayHooks.createBuiltinShaders();
    if (DisplayHooks.markStateDirty) DisplayHooks.markStateDirty();
  }
  void TearDown() override {
    while (RenderTarget_Depth() > 0) RenderTarget_Pop();
    RenderTarget_Set(0, nullptr);
    if (GR_D3D_Device) Display_Shutdown();
    DebugConsole = savedDebug_;
    OutputConsole = savedOutput_;
    HeadlessMode = savedHeadless_;
  }

  // A 16 x 16 texture whose pixel (x, y) is 0xFF000000 | y << 8 | x.
  Texture* Numbered() {
    std::vector<uint32_t> image(16 * 16);
    for (uint32_t y = 0; y < 16; ++y)
      for (uint32_t x = 0; x < 16; ++x) image[y * 16 + x] = 0xFF000000u | y << 8 | x;
    return Texture_CreateFromRGBA(image.data(), 16, 16, nullptr);
  }

  RecordingConsole debug_, output_;
  tagIConsole* savedDebug_ = DebugConsole;
  tagIConsole* savedOutput_ = OutputConsole;
  bool savedHeadless_ = HeadlessMode;

  static uint32_t Pixel(const uint8_t* block, int32_t width, int32_t x, int32_t y) {
    uint32_t value;
    std::memcpy(&value, block + (size_t(y) * width + x) * 4, 4);
    return value;
  }
};

TEST_F(TextureDeviceTest, StartUpNamesTheDriverType) {
  const bool software = std::string(Display.adapter.Description).find("llvmpipe") != std::string::npos;
  EXPECT_TRUE(debug_.Contains(software ? "DirectX11: Using warp device\n" : "DirectX11: Using hardware device\n"))
      << debug_.text;
  ASSERT_NE(nullptr, Texture_GetWhite());
  EXPECT_EQ(16, Texture_GetWhite()->width);
  ASSERT_NE(nullptr, Texture_GetBackBuffer());
  EXPECT_EQ(32, Texture_GetBackBuffer()->width);
  EXPECT_NE(nullptr, Texture_GetBackBuffer()->d3d) << "made current at once";
}

TEST_F(TextureDeviceTest, WindowModeChangeResizesTheSwapChainAndBackBuffer) {
  Display.requestedWidth = 48;
  Display.requestedHeight = 40;
  EXPECT_TRUE(Display_ApplyWindowMode());
  EXPECT_EQ(48, Display.displayWidth);
  EXPECT_EQ(40, Display.applicationHeight);
  EXPECT_EQ(-1, Display.requestedWidth);
  D3D11_TEXTURE2D_DESC desc;
  ASSERT_NE(nullptr, Display.backBuffer);
  Display.backBuffer->GetDesc(&desc);
  EXPECT_EQ(48u, desc.Width);
  EXPECT_EQ(40u, desc.Height);
  EXPECT_EQ(48, Texture_GetBackBuffer()->width);
  EXPECT_TRUE(debug_.Contains("Resizing swap chain...")) << debug_.text;
}

TEST_F(TextureDeviceTest, ReadingPartlyOutsideGivesZerosThere) {
  Texture* texture = Numbered();
  uint8_t* block = Texture_ReadPixels(texture, -5, -5, 10, 10);
  ASSERT_NE(nullptr, block);
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 10; ++x) {
      const uint32_t expected = (x < 5 || y < 5) ? 0 : (0xFF000000u | uint32_t(y - 5) << 8 | uint32_t(x - 5));
      ASSERT_EQ(expected, Pixel(block, 10, x, y)) << x << "," << y;
    }
  MemoryManager::Free(block);
  EXPECT_EQ(nullptr, Texture_ReadPixels(texture, 16, 0, 4, 4)) << "starts right of the texture";
  EXPECT_EQ(nullptr, Texture_ReadPixels(texture, 0, -4, 4, 4)) << "ends above it";
  Texture_Free(texture);
}

TEST_F(TextureDeviceTest, WritingPastTheEdgeUpdatesOnlyTheInside) {
  Texture* texture = Numbered();
  std::vector<uint32_t> block(6 * 2, 0xFF0000FFu);
  Texture_WritePixels(reinterpret_cast<uint8_t*>(block.data()), texture, 13, 4, 6, 2);
  uint8_t* read = Texture_ReadPixels(texture, 0, 0, 16, 16);
  ASSERT_NE(nullptr, read);
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x) {
      const bool written = x >= 13 && (y == 4 || y == 5);
      const uint32_t expected = written ? 0xFF0000FFu : (0xFF000000u | uint32_t(y) << 8 | uint32_t(x));
      ASSERT_EQ(expected, Pixel(read, 16, x, y)) << x << "," << y;
    }
  MemoryManager::Free(read);
  Texture_Free(texture);
}

TEST_F(TextureDeviceTest, MipChainsAverageWithTruncation) {
  // 4 x 1 with mip-maps on: levels 4 x 1, 2 x 1 and 1 x 1.
  const uint32_t image[4] = {0x01030507u, 0x02040609u, 0xFF000000u, 0xFE000001u};
  Texture* texture = Texture_Create(4, 1, 0, 0, 6);
  Texture_UpdatePixels(texture, 0, 4, 1, image);
  Texture_Prepare(texture, false, 1);
  ASSERT_NE(nullptr, texture->d3d);
  EXPECT_EQ(3u, texture->d3d->description.MipLevels);
  EXPECT_TRUE(texture->d3d->flags & kD3DMipsBuilt);
  D3D11_TEXTURE2D_DESC desc;
  desc.Width = 2;
  desc.Height = 1;
  desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  desc.Usage = D3D11_USAGE_STAGING;
  desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
  ID3D11Texture2D* staging = nullptr;
  ASSERT_EQ(S_OK, GR_D3D_Device->CreateTexture2D(&desc, nullptr, &staging));
  GR_D3D_Context->CopySubresourceRegion(staging, 0, 0, 0, 0, texture->d3d->texture, 1, nullptr);
  D3D11_MAPPED_SUBRESOURCE mapped;
  ASSERT_EQ(S_OK, GR_D3D_Context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped));
  uint32_t level1[2];
  std::memcpy(level1, mapped.pData, 8);
  GR_D3D_Context->Unmap(staging, 0);
  staging->Release();
  EXPECT_EQ(0x01030508u, level1[0]);  // 7 + 9 = 16 / 2 = 8; 5 + 6 = 11 / 2 = 5 ...
  EXPECT_EQ(0xFE000000u, level1[1]);  // (0xFF + 0xFE) / 2 = 0xFE; (0 + 1) / 2 = 0

  // Mip mode 0 after that rebuilds without mip-maps; mode 2 builds them
  // only for textures marked at creation.
  Texture_Prepare(texture, false, 0);
  EXPECT_EQ(1u, texture->d3d->description.MipLevels);
  Texture_Prepare(texture, false, 2);
  EXPECT_EQ(1u, texture->d3d->description.MipLevels);
  Texture* marked = Texture_Create(4, 4, 0, kCreateMarkForMips, 6);
  Texture_Prepare(marked, false, 2);
  EXPECT_EQ(3u, marked->d3d->description.MipLevels);
  // A mip limit of 1 allows at most two levels.
  Texture* limited = Texture_Create(8, 8, 1, 0, 6);
  Texture_Prepare(limited, false, 1);
  EXPECT_EQ(2u, limited->d3d->description.MipLevels);
  for (Texture* t : {texture, marked, limited}) Texture_Free(t);
}

TEST_F(TextureDeviceTest, OversizedImagesGetNoDeviceTexture) {
  auto raw = RawImage(20000, 10, 0, size_t(20000) * 10 * 4);
  Texture* texture = Texture_CreateFromData(raw.data(), raw.size(), nullptr, 0, true);
  ASSERT_NE(nullptr, texture);
  Texture_Prepare(texture, false, 0);
  EXPECT_EQ(nullptr, texture->d3d);
  // Binding it binds the white texture and leaves the stage empty.
  Texture_SetStage(0, texture);
  EXPECT_EQ(nullptr, Texture_GetStage(0));
  const std::string message =
      "Attempting to create a texture of size 20000 x 10 in SetupD3DTexture, this is bigger than the maximum "
      "allowable dimension (16384)\n";
  const size_t first = output_.text.find(message);
  EXPECT_NE(std::string::npos, first) << output_.text;
  EXPECT_EQ(std::string::npos, output_.text.find(message, first + 1)) << "shown once only";
  Texture_Free(texture);
}

TEST_F(TextureDeviceTest, TargetStackHoldsEightLevelsAndGuardsItsTextures) {
  Texture* surface = Texture_Create(8, 8, 0, kCreateRenderTarget, 6);
  int pushes = 0;
  while (RenderTarget_Push()) ++pushes;
  EXPECT_EQ(7, pushes);
  while (RenderTarget_Depth() > 0) RenderTarget_Pop();
  ASSERT_TRUE(RenderTarget_Push());
  ASSERT_TRUE(RenderTarget_Set(0, surface));
  EXPECT_FALSE(RenderTarget_Set(4, surface));
  Texture* other = Numbered();
  Texture_SetStage(1, other);
  Texture_SetStage(1, surface);  // refused: it is the current target
  EXPECT_EQ(other, Texture_GetStage(1));
  Texture_Free(surface);  // refused while it is a target
  EXPECT_EQ(surface, RenderTarget_Get(0));
  RenderTarget_Pop();
  Texture_Free(surface);
  Texture_Free(other);
}

TEST_F(TextureDeviceTest, ClearToRedGivesOpaqueRed) {
  Texture* surface = Texture_Create(8, 8, 0, kCreateRenderTarget, 6);
  ASSERT_TRUE(RenderTarget_Push());
  RenderTarget_Set(0, surface);
  D3D11_VIEWPORT all{0, 0, 8, 8, 0, 1};
  GR_D3D_Context->RSSetViewports(1, &all);
  Graphics_Clear(0xFF0000FFu, 1.0f, 0, 1);
  uint8_t* read = Texture_ReadPixels(surface, 0, 0, 8, 8);
  ASSERT_NE(nullptr, read);
  for (int32_t i = 0; i < 64; ++i) ASSERT_EQ(0xFF0000FFu, Pixel(read, 8, i % 8, i / 8)) << i;
  MemoryManager::Free(read);
  RenderTarget_Pop();
  Texture_Free(surface);
}

TEST_F(TextureDeviceTest, ClearInsideAViewportClearsOnlyIt) {
  if (DisplayHooks.createBuiltinShaders == nullptr) GTEST_SKIP() << "the vertex batch is not linked in";
  Texture* surface = Texture_Create(8, 8, 0, kCreateRenderTarget, 6);
  ASSERT_TRUE(RenderTarget_Push());
  RenderTarget_Set(0, surface);
  D3D11_VIEWPORT all{0, 0, 8, 8, 0, 1};
  GR_D3D_Context->RSSetViewports(1, &all);
  Graphics_Clear(0xFF000000u, 1.0f, 0, 1);
  // The view set-up keeps the scissor rectangle on the whole target.
  const D3D11_RECT scissor{0, 0, 8, 8};
  GR_D3D_Context->RSSetScissorRects(1, &scissor);
  D3D11_VIEWPORT part{2, 3, 4, 2, 0, 1};
  GR_D3D_Context->RSSetViewports(1, &part);
  Graphics_Clear(0xFF0000FFu, 1.0f, 0, 1);
  GR_D3D_Context->RSSetViewports(1, &all);
  uint8_t* read = Texture_ReadPixels(surface, 0, 0, 8, 8);
  ASSERT_NE(nullptr, read);
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 8; ++x) {
      const bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
      ASSERT_EQ(inside ? 0xFF0000FFu : 0xFF000000u, Pixel(read, 8, x, y)) << x << "," << y << debug_.text;
    }
  MemoryManager::Free(read);
  RenderTarget_Pop();
  Texture_Free(surface);
}

TEST_F(TextureDeviceTest, CopyToTargetDrawsTheRectangleOneToOne) {
  if (DisplayHooks.createBuiltinShaders == nullptr) GTEST_SKIP() << "the vertex batch is not linked in";
  Texture* source = Numbered();
  Texture* surface = Texture_Create(8, 8, 0, kCreateRenderTarget, 6);
  ASSERT_TRUE(RenderTarget_Push());
  RenderTarget_Set(0, surface);
  Graphics_SetViewportRaw(0, 0, 8, 8);
  GPUState_Init();
  GPUState_SetDefaults2D();
  GPUState_SetRenderState(eRS_ZEnable, 0);
  GPUState_SetCulling(false);
  Graphics_Clear(0xFF000000u, 1.0f, 0, 1);
  Graphics_CopyToTarget(surface, 3, 4, source, 5, 6, 2, 3);
  uint8_t* read = Texture_ReadPixels(surface, 0, 0, 8, 8);
  ASSERT_NE(nullptr, read);
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 8; ++x) {
      const bool inside = x >= 3 && x < 5 && y >= 4 && y < 7;
      const uint32_t expected = inside ? 0xFF000000u | uint32_t(y - 4 + 6) << 8 | uint32_t(x - 3 + 5) : 0xFF000000u;
      ASSERT_EQ(expected, Pixel(read, 8, x, y)) << x << "," << y << debug_.text;
    }
  MemoryManager::Free(read);
  RenderTarget_Pop();
  Texture_Free(surface);
  Texture_Free(source);
}

}  // namespace

// The vertex batch: which requests merge into one draw, how fans become
// triangle lists, how the staging area grows, and the ring of vertex
// buffers.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/StateObjects.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Graphics_API/VertexBatchLinks.h"
#include "runtime/Graphics_API/VertexFormat.h"
#include "tests/unit/FileTestSupport.h"

namespace {

Texture* const kTextureA = reinterpret_cast<Texture*>(0x1000);
Texture* const kTextureB = reinterpret_cast<Texture*>(0x2000);

class VertexBatchTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    Batch_Flush();
    DebugConsole = &debug_;
    // A first large run grows the staging area, as a game's first frames do.
    Reserve(ePrim_TriangleList, nullptr, 16, 4000);
    Batch_Flush();
  }
  void TearDown() override {
    Batch_Flush();
    DebugConsole = savedDebug_;
    FileTest::TearDown();
  }
  static uint32_t Draws() { return Batch_GetCounters().drawCalls; }
  // Reserves and fills count vertices.
  static void Reserve(int32_t kind, Texture* texture, int32_t format, int32_t count) {
    void* room = Batch_Alloc(kind, texture, format, count);
    std::memset(room, 0x5A, size_t(VertexFormat_StrideOf(format)) * size_t(count));
  }
  RecordingConsole debug_;
  tagIConsole* savedDebug_ = DebugConsole;
};

TEST_F(VertexBatchTest, CompatibleRequestsMergeAndAnyChangeSplits) {
  struct Case {
    const char* what;
    int32_t kind2;
    Texture* texture2;
    int32_t format2;
    bool changeState;
    uint32_t draws;
  } cases[] = {
      {"same texture, kind and format", ePrim_TriangleList, kTextureA, 24, false, 1},
      {"another texture", ePrim_TriangleList, kTextureB, 24, false, 2},
      {"another kind", ePrim_LineList, kTextureA, 24, false, 2},
      {"another format", ePrim_TriangleList, kTextureA, 16, false, 2},
      {"a render state change", ePrim_TriangleList, kTextureA, 24, true, 2},
  };
  for (const Case& c : cases) {
    const uint32_t before = Draws();
    Reserve(ePrim_TriangleList, kTextureA, 24, 6);
    if (c.changeState) {
      GPUState_SetRenderState(eRS_AlphaRef, GPUState_GetRenderState(eRS_AlphaRef) + 1);
    }
    Reserve(c.kind2, c.texture2, c.format2, 6);
    Batch_Flush();
    EXPECT_EQ(Draws() - before, c.draws) << c.what;
  }
}

TEST_F(VertexBatchTest, StripsAndFansAlwaysDrawAlone) {
  struct Case {
    int32_t kind;
    uint32_t draws;
  } cases[] = {{ePrim_LineList, 1}, {ePrim_PointList, 1}, {ePrim_LineStrip, 2}, {ePrim_TriangleStrip, 2},
               {ePrim_TriangleFan, 2}};
  for (const Case& c : cases) {
    const uint32_t before = Draws();
    Reserve(c.kind, nullptr, 16, 4);
    Reserve(c.kind, nullptr, 16, 4);
    Batch_Flush();
    EXPECT_EQ(Draws() - before, c.draws) << "kind " << c.kind;
  }
}

TEST_F(VertexBatchTest, FanIsDrawnAsTriangleList) {
  for (int32_t n : {3, 4, 10, 100}) {
    Reserve(ePrim_TriangleFan, nullptr, 24, n);
    Batch_Flush();
    EXPECT_EQ(Batch_GetCounters().lastDrawKind, ePrim_TriangleList);
    EXPECT_EQ(Batch_GetCounters().lastDrawCount, 3 * n - 6) << n;
  }
}

TEST_F(VertexBatchTest, RunsTooShortForOnePrimitiveAreDropped) {
  struct Case {
    int32_t kind, count;
  } cases[] = {{ePrim_TriangleFan, 0}, {ePrim_TriangleFan, 1}, {ePrim_TriangleFan, 2}, {ePrim_TriangleStrip, 2},
               {ePrim_LineStrip, 1},   {ePrim_TriangleList, 2}};
  for (const Case& c : cases) {
    const BatchCounters before = Batch_GetCounters();
    Reserve(c.kind, nullptr, 16, c.count);
    Batch_Flush();
    EXPECT_EQ(Batch_GetCounters().drawCalls, before.drawCalls) << c.kind << " x " << c.count;
    EXPECT_EQ(Batch_GetCounters().frameVertices, before.frameVertices);
    EXPECT_EQ(Batch_PendingKind(), -1);
  }
}

TEST_F(VertexBatchTest, OverflowFlushesAndGrowsForTheWholeRun) {
  // Fill whatever the staging area holds, then one more request: the run is
  // split, and the next run of the same size fits in one draw.
  Reserve(ePrim_TriangleList, nullptr, 36, 3);
  int32_t total = 3;
  uint32_t before = Draws();
  while (Draws() == before && total < 12000) {
    Reserve(ePrim_TriangleList, nullptr, 36, 300);
    total += 300;
  }
  ASSERT_EQ(Draws(), before + 1) << "the staging area never filled";
  Batch_Flush();
  before = Draws();
  Reserve(ePrim_TriangleList, nullptr, 36, 3);
  for (int32_t done = 3; done < total; done += 300) Reserve(ePrim_TriangleList, nullptr, 36, 300);
  Batch_Flush();
  EXPECT_EQ(Draws(), before + 1);
}

TEST_F(VertexBatchTest, UnreserveGivesBackTheTail) {
  Reserve(ePrim_TriangleList, nullptr, 16, 12);
  Batch_Unreserve(6);
  EXPECT_EQ(Batch_PendingVertexCount(), 6);
  Batch_Flush();
  EXPECT_EQ(Batch_GetCounters().lastDrawCount, 6);
}

TEST_F(VertexBatchTest, UnknownUserFormatIsReportedAndNotDrawn) {
  const uint32_t before = Draws();
  void* room = Batch_Alloc(ePrim_TriangleList, nullptr, kVertexFormatIdBit | 0xFFFF, 3);
  ASSERT_NE(room, nullptr);
  std::memset(room, 0, 3 * 36);
  Batch_Flush();
  EXPECT_EQ(Draws(), before);
  EXPECT_TRUE(debug_.Contains("Invalid vertex format: 0x100ffff\n")) << debug_.text;
}

TEST_F(VertexBatchTest, NewFrameEmptiesTheBatchAndKeepsTheMaximum) {
  Reserve(ePrim_TriangleList, nullptr, 16, 30);
  Batch_Flush();
  const uint32_t frameVertices = Batch_GetCounters().frameVertices;
  Reserve(ePrim_TriangleList, nullptr, 16, 3);
  Batch_NewFrame();
  EXPECT_EQ(Batch_PendingVertexCount(), 0);
  EXPECT_EQ(Batch_GetCounters().frameVertices, 0u);
  EXPECT_GE(Batch_GetCounters().maxFrameVertices, frameVertices);
}

TEST_F(VertexBatchTest, FlushWithNothingWaitingCommitsState) {
  GPUState_SetRenderState(eRS_AlphaRef, GPUState_GetRenderState(eRS_AlphaRef) + 1);
  ASSERT_TRUE(GPUState_HasPendingChanges());
  Batch_Flush();
  EXPECT_FALSE(GPUState_HasPendingChanges());
}

TEST_F(VertexBatchTest, RingAppendsNodesAndReusesThemInLaterFrames) {
  Batch_Shutdown();
  Batch_NewFrame();
  // Two runs of 0x60000 bytes cannot share a 0x90000-byte node.
  const int32_t vertices = 0x60000 / 24;
  for (int i = 0; i < 2; ++i) {
    Reserve(ePrim_PointList, nullptr, 24, vertices / 2);
    Reserve(ePrim_PointList, nullptr, 24, vertices / 2);
    Batch_Flush();
  }
  EXPECT_EQ(Batch_GetCounters().nodeCount, 2u);
  Batch_NewFrame();
  for (int i = 0; i < 2; ++i) {
    Reserve(ePrim_PointList, nullptr, 24, vertices / 2);
    Reserve(ePrim_PointList, nullptr, 24, vertices / 2);
    Batch_Flush();
  }
  EXPECT_EQ(Batch_GetCounters().nodeCount, 2u) << "nodes of the last frame are reused";
  Batch_Shutdown();
}

// ---------------------------------------------------------------------------
// With a device: what the batch draws reaches the back buffer.

class VertexBatchDeviceTest : public VertexBatchTest {
 protected:
  // One device for the whole suite, as in a running game.
  static void TearDownTestSuite() {
    if (GR_D3D_Device) Display_Shutdown();
  }
  void SetUp() override {
    VertexBatchTest::SetUp();
    if (GR_D3D_Device == nullptr) {
      Display_CreateDevice();
      if (GR_D3D_Device == nullptr) GTEST_SKIP() << "no OpenGL context for the graphics device";
      Display_CreateSwapChain(nullptr, 32, 32, 0);
      Texture_SetMaxSize(Display.featureLevel);
      Texture_RecreateBackBuffer();
      Batch_CreateBuiltinShaders();
    }
    StateManager_MarkAllDirty();
    RenderTarget_Set(0, Texture_GetBackBuffer());
    D3D11_VIEWPORT all{0, 0, 32, 32, 0, 1};
    GR_D3D_Context->RSSetViewports(1, &all);
    // Scissoring is always on; the view set-up gives the rectangle.
    D3D11_RECT scissor{0, 0, 32, 32};
    GR_D3D_Context->RSSetScissorRects(1, &scissor);
    GPUState_Init();
    GPUState_SetDefaults2D();
    GPUState_SetRenderState(eRS_ZEnable, 0);
    GPUState_SetCulling(false);
    Batch_Flush();
  }
  void TearDown() override {
    Batch_Flush();
    RenderTarget_Set(0, nullptr);
    VertexBatchTest::TearDown();
  }
  static uint32_t PixelAt(int32_t x, int32_t y) {
    Batch_Flush();
    uint8_t* block = Texture_ReadPixels(Texture_GetBackBuffer(), x, y, 1, 1);
    uint32_t value = 0;
    if (block != nullptr) std::memcpy(&value, block, 4);
    MemoryManager::Free(block);
    return value;
  }
  // A 16-byte vertex in clip space (the matrices are identities).
  static void Put(uint8_t* at, float x, float y, uint32_t colour) {
    const float xyz[3] = {x, y, 0.5f};
    std::memcpy(at, xyz, 12);
    std::memcpy(at + 12, &colour, 4);
  }
};

TEST_F(VertexBatchDeviceTest, UntexturedTrianglesReachTheBackBuffer) {
  Graphics_Clear(0xFF000000u, 1.0f, 0, 1);
  // A fan covering the left half of the target in opaque green.
  auto* v = static_cast<uint8_t*>(Batch_Alloc(ePrim_TriangleFan, nullptr, 16, 4));
  Put(v, -1, -1, 0xFF00FF00u);
  Put(v + 16, -1, 1, 0xFF00FF00u);
  Put(v + 32, 0, 1, 0xFF00FF00u);
  Put(v + 48, 0, -1, 0xFF00FF00u);
  Batch_Flush();
  EXPECT_EQ(PixelAt(4, 16), 0xFF00FF00u) << debug_.text;
  EXPECT_EQ(PixelAt(28, 16), 0xFF000000u);
  EXPECT_EQ(debug_.text.find("Draw failed"), std::string::npos) << debug_.text;
}

TEST_F(VertexBatchDeviceTest, UserFormatOfPositionAndColourDrawsWithTheUntexturedPair) {
  Graphics_Clear(0xFF000000u, 1.0f, 0, 1);
  VertexFormat_Begin();
  VertexFormat_Add(eType_Float3, eUsage_Position);
  VertexFormat_Add(eType_Colour, eUsage_Colour);
  const int32_t format = VertexFormat_End();
  auto* v = static_cast<uint8_t*>(Batch_Alloc(ePrim_TriangleFan, nullptr, format, 4));
  Put(v, -1, -1, 0xFFFF0000u);
  Put(v + 16, -1, 1, 0xFFFF0000u);
  Put(v + 32, 1, 1, 0xFFFF0000u);
  Put(v + 48, 1, -1, 0xFFFF0000u);
  Batch_Flush();
  EXPECT_EQ(PixelAt(16, 16), 0xFFFF0000u) << debug_.text;
  VertexFormat_Delete(format);
}

TEST_F(VertexBatchDeviceTest, UserFormatWithoutBuiltinPairDrawsNothing) {
  VertexFormat_Begin();
  VertexFormat_Add(eType_Float3, eUsage_Position);
  VertexFormat_Add(eType_Float3, eUsage_Normal);
  const int32_t format = VertexFormat_End();
  void* room = Batch_Alloc(ePrim_TriangleList, nullptr, format, 3);
  std::memset(room, 0, 3 * 24);
  Batch_Flush();
  EXPECT_NE(debug_.text.find("Draw failed due to invalid input layout\n"), std::string::npos) << debug_.text;
  VertexFormat_Delete(format);
}

}  // namespace

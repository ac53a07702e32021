// Built-ins of the graphics family whose arguments are read in their own
// ways, the texture and UV queries, and tiled drawing.
#include <gtest/gtest.h>

#include "runtime/Function/Function_Graphics.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/RuntimeDeviceSupport.h"
#include "tests/unit/SpriteTestSupport.h"

void RegisterShaderFunctions();

namespace {

class GraphicsBuiltinsTest : public RuntimeDeviceTest {
 protected:
  void SetUp() override {
    RuntimeDeviceTest::SetUp();
    if (IsSkipped()) return;
    EnsureGraphicsBuiltinsRegistered();
    datawriter::SpriteDescription s;
    s.name = "spr_block";
    s.frames = {FilledImage(8, 8, 0xFF0000FFu, 2, 2, 5, 5), FilledImage(8, 8, 0xFF00FF00u, 0, 0, 7, 7)};
    LoadWrittenSprites(image_, {s});
  }
  void TearDown() override {
    Sprite_ClearAll();
    TexturePage_ForgetChunks();
    CameraManager_FreeAll();
    NewDataFormat = false;
    RuntimeDeviceTest::TearDown();
  }
  // Vertices and kind the built-in hands the batch.
  std::pair<int32_t, int32_t> Reserved(const char* name, std::initializer_list<Arg> args) {
    Batch_Flush();
    CallBuiltin(name, args);
    const std::pair<int32_t, int32_t> reserved{Batch_PendingVertexCount(), Batch_PendingKind()};
    Batch_Flush();
    return reserved;
  }
  std::vector<uint8_t> image_;
};

TEST_F(GraphicsBuiltinsTest, OutlineArgumentsAreReadTheirOwnWays) {
  using R = std::pair<int32_t, int32_t>;
  // A number above 0 for draw_roundrect_ext and draw_triangle; a bool (above
  // 0.5) for the others.
  EXPECT_EQ(Reserved("draw_roundrect_ext", {0, 0, 20, 20, 4, 4, 0.3}).second, ePrim_LineStrip);
  EXPECT_EQ(Reserved("draw_roundrect", {0, 0, 20, 20, 0.3}).second, ePrim_TriangleFan);
  EXPECT_EQ(Reserved("draw_triangle", {0, 0, 9, 0, 0, 9, 0.5}), R(4, ePrim_LineStrip));
  EXPECT_EQ(Reserved("draw_triangle_colour", {0, 0, 9, 0, 0, 9, 255, 255, 255, 0.5}), R(3, ePrim_TriangleList));
  EXPECT_EQ(CallBuiltin("draw_enable_skeleton_blendmodes", {1}).Real(), -1.0);
  EXPECT_EQ(CallBuiltin("draw_get_enable_skeleton_blendmodes", {}).Real(), 1.0);
}

TEST_F(GraphicsBuiltinsTest, BackgroundsAreSpriteFramesInNewerData) {
  ScriptErrorCapture errors;
  NewDataFormat = true;
  Clear(0xFF000000u);
  CallBuiltin("draw_background", {0, 10, 10});
  EXPECT_EQ(ReadTarget()[size_t(13) * kSize + 13], 0xFF0000FFu) << "frame 0 of sprite 0";
  EXPECT_FALSE(errors.Raised());
  CallBuiltin("draw_background", {7, 10, 10});
  EXPECT_EQ(errors.Message(), "Trying to draw non-existing background.");
}

TEST_F(GraphicsBuiltinsTest, TextureHandlesAndUvs) {
  const CSprite* sprite = Sprite_FromIndex(0);
  CallResult frame = CallBuiltin("sprite_get_texture", {0, 0});
  ASSERT_EQ(frame.Kind(), KIND_PTR);
  EXPECT_EQ(frame.value().pointer, static_cast<void*>(sprite->frames[0]));
  EXPECT_EQ(CallBuiltin("texture_exists", {frame.value()}).Real(), 0) << "an entry is not a page";
  EXPECT_EQ(CallBuiltin("texture_get_width", {frame.value()}).Real(), 1);
  CallResult uvs = CallBuiltin("texture_get_uvs", {frame.value()});
  ASSERT_EQ(uvs.Kind(), KIND_ARRAY);
  EXPECT_EQ(uvs.value().array->rows[0].elements[4].real, 2.0) << "the trim offset of frame 0";

  const int surface = int(CallBuiltin("surface_create", {16, 16}).Real());
  CallResult page = CallBuiltin("surface_get_texture", {surface});
  EXPECT_EQ(CallBuiltin("texture_exists", {page.value()}).Real(), 1);
  EXPECT_FLOAT_EQ(float(CallBuiltin("texture_get_width", {page.value()}).Real()), 1.0f);
  CallResult defaults = CallBuiltin("texture_get_uvs", {page.value()});
  const double expected[8] = {0, 0, 1, 1, 0, 0, 1, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(defaults.value().array->rows[0].elements[i].real, expected[i]) << i;
  // A number that is neither a page nor an issued entry gives the default.
  CallResult unknown = CallBuiltin("texture_get_uvs", {123456789.0});
  EXPECT_EQ(unknown.value().array->rows[0].elements[2].real, 1.0);
}

TEST_F(GraphicsBuiltinsTest, ShaderTextureQueriesTakeEntryHandles) {
  int index;
  if (!FindFunctionIndex("texture_get_texel_width", &index)) RegisterShaderFunctions();
  CallResult frame = CallBuiltin("sprite_get_texture", {0, 1});
  const Texture* texture = TexturePage_GetTexture(Sprite_FromIndex(0)->frames[1]->page);
  ASSERT_NE(texture, nullptr);
  EXPECT_DOUBLE_EQ(CallBuiltin("texture_get_texel_width", {frame.value()}).Real(), 1.0 / texture->width);
  Texture* bound = nullptr;
  EXPECT_EQ(TextureRef_Resolve(int64_t(reinterpret_cast<uintptr_t>(frame.value().pointer)), &bound),
            TextureRefResult::kTexture);
  EXPECT_EQ(bound, texture);
}

TEST_F(GraphicsBuiltinsTest, GlobalScaleMustBeAPowerOfTwo) {
  for (int bad : {3, 0, -2}) {
    ScriptErrorCapture errors;
    CallBuiltin("texture_global_scale", {bad});
    EXPECT_TRUE(errors.Raised()) << bad;
  }
  ScriptErrorCapture errors;
  CallBuiltin("texture_global_scale", {4});
  EXPECT_FALSE(errors.Raised());
  CallBuiltin("texture_global_scale", {1});
}

TEST_F(GraphicsBuiltinsTest, TiledDrawingCoversTheVisibleRectangle) {
  Graphics_SetVisibleRect(0, 0, kSize, kSize, 0);
  Clear(0xFF000000u);
  CallBuiltin("draw_sprite_tiled", {0, 1, 3, 5});  // frame 1 fills its 8 x 8 frame
  const std::vector<uint32_t> pixels = ReadTarget();
  for (int y : {0, 5, 31, 63})
    for (int x : {0, 3, 40, 63}) EXPECT_EQ(pixels[size_t(y) * kSize + x], 0xFF00FF00u) << x << ", " << y;
  // A page tiled in red: the colour is blue-green-red in its bytes.
  const int32_t white = MakePage(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
  Clear(0xFF000000u);
  TexturePage_DrawTiled(white, 0, 0, 2, 2, 1, 1, true, true, 0, 0, kSize, kSize, 0x0000FF, 1);
  const std::vector<uint32_t> red = ReadTarget();
  EXPECT_EQ(red[0], 0xFF0000FFu);
  EXPECT_EQ(red[size_t(63) * kSize + 63], 0xFF0000FFu);
}

TEST_F(GraphicsBuiltinsTest, ScreenPixelsAreReadThroughTheView) {
  Clear(0xFF000000u);
  SetDrawColour(0x00FF00);
  DrawRectangle(4, 4, 6, 6, false);
  EXPECT_EQ(CallBuiltin("draw_getpixel", {5, 5}).Real(), 0x00FF00);
  EXPECT_EQ(CallBuiltin("draw_getpixel_ext", {5, 5}).Real(), double(0xFF00FF00u));
  EXPECT_EQ(CallBuiltin("draw_getpixel", {500, 5}).Real(), 0) << "outside the screen";
}

}  // namespace

// The background, font and sound built-ins that make, copy, save and delete
// resources at run time.
#include "runtime/Background/Background_Class.h"
#include "runtime/Background/Background_Main.h"
#include "runtime/Function/Function_Resource.h"
#include "runtime/Graphics/Graphics_Bitmap32.h"
#include "runtime/Graphics/DrawPrimitives.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/SpriteFileTestSupport.h"

namespace {

class AssetChangeTest : public SpriteFileTest {
 protected:
  void SetUp() override {
    SpriteFileTest::SetUp();
    EnsureGraphicsBuiltinsRegistered();
    int index = -1;
    if (!FindFunctionIndex("background_add", &index)) RegisterAssetChangeFunctions();
    Background_FreeAll();
  }
  void TearDown() override {
    Background_FreeAll();
    SpriteFileTest::TearDown();
  }
  double Real(const char* name, std::initializer_list<Arg> args) { return CallBuiltin(name, args).Real(); }
};

TEST_F(AssetChangeTest, MadeBackgroundsSaveTheirPixelsAndMissingOnesAreReported) {
  const double plain = Real("background_create_colour", {6, 4, 0x0000FF});
  ASSERT_TRUE(Background_Exists(int32_t(plain)));
  EXPECT_EQ(6, Background_GetWidth(int32_t(plain)));
  Real("background_save", {plain, "plain.png"});
  int32_t w = 0, h = 0;
  std::vector<uint32_t> saved = ReadRgbaPng(root_ / "save" / "plain.png", &w, &h);
  ASSERT_EQ(6, w);
  ASSERT_EQ(4, h);
  EXPECT_EQ(0xFF0000FFu, saved[5]) << "red, opaque";

  WritePng(root_ / "game" / "sky.png", 10, 3);
  const double sky = Real("background_add", {"sky.png", 0, 0});
  EXPECT_EQ(10, Background_GetWidth(int32_t(sky)));
  EXPECT_EQ(-1, Real("background_add", {"missing.png", 0, 0}));
  EXPECT_EQ(1, Real("background_replace", {plain, "sky.png", 0, 0}));
  EXPECT_EQ(10, Background_GetWidth(int32_t(plain)));

  EXPECT_EQ("Trying to duplicate non-existing background.", ErrorOf("background_duplicate", {40}));
  EXPECT_EQ(-1, Real("background_duplicate", {40}));
  EXPECT_EQ("Trying to delete non-existing background.", ErrorOf("background_delete", {40}));
  EXPECT_EQ("Trying to replace non-existing background.", ErrorOf("background_replace", {40, "sky.png", 0, 0}));
  EXPECT_EQ("Trying to save non-existing background bitmap.", ErrorOf("background_save", {40, "x.png"}));
  EXPECT_EQ(1, Real("background_delete", {sky}));
  EXPECT_FALSE(Background_Exists(int32_t(sky)));
}

TEST_F(AssetChangeTest, SurfaceCapturesTakeRemoveBackAsAFlag) {
  const int32_t surface = Surface_Create(8, 8, -1);
  ASSERT_TRUE(Surface_SetTarget(0, surface));
  DrawClearAlpha(0x00FF00, 1.0f);
  Surface_ResetTarget();
  // A removeback of 0.7 is a flag that is set for the surface form: the
  // bottom-left colour becomes clear, as it fills the whole image.
  const double cut = Real("background_create_from_surface", {double(surface), 0, 0, 8, 8, 0.7, 0});
  const CBitmap32* bitmap = Background_FromIndex(int32_t(cut))->GetBitmap();
  ASSERT_NE(nullptr, bitmap);
  EXPECT_EQ(0u, bitmap->Pixel(3, 3) >> 24);
  const double kept = Real("background_create_from_surface", {double(surface), 0, 0, 8, 8, 0, 0});
  EXPECT_EQ(255u, Background_FromIndex(int32_t(kept))->GetBitmap()->Pixel(3, 3) >> 24);
  // Nothing readable: a new, empty background all the same.
  const double empty = Real("background_create_from_surface", {999, 0, 0, 8, 8, 0, 0});
  EXPECT_TRUE(Background_Exists(int32_t(empty)));
}

TEST_F(AssetChangeTest, FontSettingsStartAtTheirDefaults) {
  EXPECT_EQ(1, Real("font_add_get_enable_aa", {}));
  EXPECT_EQ(1024, Real("font_get_dynamic_texture_size", {}));
  Real("font_add_enable_aa", {0});
  Real("font_set_dynamic_texture_size", {2048});
  EXPECT_EQ(0, Real("font_add_get_enable_aa", {}));
  EXPECT_EQ(2048, Real("font_get_dynamic_texture_size", {}));
  Real("font_add_enable_aa", {1});
  EXPECT_EQ(-1, Real("sound_get_kind", {55}));
  EXPECT_EQ(0, Real("sound_get_preload", {55}));
}

}  // namespace

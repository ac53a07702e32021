// A room drawn through DrawScreen on a 64 x 64 back buffer: layers from the
// deepest (equal depths in the order they were inserted, later first),
// background, sprite and instance elements and particle systems; particles
// drawn in their order with their shapes and blend.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/Background/Background_Class.h"
#include "runtime/Background/Background_Main.h"
#include "runtime/Graphics/RoomDraw.h"
#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/Surface.h"
#include "runtime/Particle/Particle.h"
#include "runtime/Particle/ParticleDraw.h"
#include "runtime/Room/Layer.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/FrameLoop.h"
#include "runtime/Sprite/Sprite.h"
#include "tests/unit/LayerTestSupport.h"
#include "tests/unit/RunTestSupport.h"
#include "tests/unit/RuntimeDeviceSupport.h"

namespace {

constexpr int32_t kWalker = 0;
constexpr int32_t kSprite = 0;
constexpr uint32_t kRed = 0xFF0000FFu;  // 0xAABBGGRR
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFFFF0000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

class RoomDrawTest : public runtest::RunFixture {
 protected:
  LayerEra era_;

  void SetUp() override {
    RunFixture::SetUp();
    DebugConsole = &console_;
    OutputConsole = &console_;
    if (!device_.Open()) GTEST_SKIP() << "no OpenGL context for the graphics device";
    ApplicationSurface = ApplicationSurfaceState();
    AppSurfaceSwitches() = ApplicationSurfaceSwitches();
    Particles_Reset();
    // An 8 x 8 blue sprite with its origin at its centre.
    std::vector<uint32_t> pixels(64, kBlue);
    sprite_ = new CSprite();
    sprite_->textures = static_cast<int32_t*>(MEM_ALLOC(sizeof(int32_t), true));
    sprite_->textures[0] = TexturePage_CreateFromPixels(8, 8, reinterpret_cast<const uint8_t*>(pixels.data()), 256);
    sprite_->texture_count = 1;
    sprite_->number = 1;
    sprite_->width = sprite_->height = 8;
    sprite_->xoffset = sprite_->yoffset = 4;
    AddSprite(kSprite, sprite_);
    MakeObject(kWalker, "ob_walker").spriteIndex = kSprite;
  }
  void TearDown() override {
    Particles_Reset();
    ClearSprites();
    delete sprite_;
    if (ApplicationSurface.id != kNoApplicationSurface) Surface_Free(ApplicationSurface.id, true);
    ApplicationSurface = ApplicationSurfaceState();
    device_.Close();
    RunFixture::TearDown();
    DebugConsole = saved_;
    OutputConsole = saved_;
  }

  CRoom* StartRoom(std::initializer_list<runtest::Placement> placements = {}) {
    CRoom* room = DefineRoom("rm_scene", placements);
    room->width = room->height = RuntimeDevice::kSize;
    room->backgroundColour = 0x000000;
    SetRooms({room});
    StartRunFromFirstRoom();
    HeadlessMode = true;
    return CurrentRoom();
  }

  static CLayerBackgroundElement* ColourBackground(CRoom* room, CLayer* layer, uint32_t colour) {
    auto* element = static_cast<CLayerBackgroundElement*>(NewLayerElement(LAYER_ELEMENT_BACKGROUND));
    element->info = new BackgroundElementInfo();
    element->info->sprite = -1;
    element->info->blend = colour;
    AddLayerElement(room, layer, element, true);
    return element;
  }

  std::vector<uint32_t> Frame() {
    DrawScreen();
    Batch_Flush();
    Texture* texture = Texture_GetBackBuffer();
    std::vector<uint32_t> pixels(size_t(texture->width) * texture->height);
    if (uint8_t* bytes = Texture_ReadPixels(texture, 0, 0, texture->width, texture->height)) {
      std::memcpy(pixels.data(), bytes, pixels.size() * 4);
      MEM_FREE(bytes);
    }
    return pixels;
  }
  static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[size_t(y * 64 + x)]; }

  RuntimeDevice device_;
  RecordingConsole console_;
  tagIConsole* saved_ = DebugConsole;
  CSprite* sprite_ = nullptr;
};

TEST_F(RoomDrawTest, EqualDepthLayersDrawTheLaterInsertedFirst) {
  CRoom* room = StartRoom();
  CLayer* first = CreateLayer(room, 100, "first");
  CLayer* second = CreateLayer(room, 100, "second");
  ColourBackground(room, first, 0x0000FF);   // red
  ColourBackground(room, second, 0x00FF00);  // green
  EXPECT_EQ(At(Frame(), 10, 10), kRed) << "the first layer is drawn last";
  // A shallower layer covers both.
  ColourBackground(room, CreateLayer(room, 50, "front"), 0xFF0000);
  EXPECT_EQ(At(Frame(), 10, 10), kBlue);
  // Invisible layers are skipped.
  FindLayerByName(room, "front")->visible = false;
  EXPECT_EQ(At(Frame(), 10, 10), kRed);
}

TEST_F(RoomDrawTest, ASceneOfBackgroundSpritesInstancesAndParticles) {
  CRoom* room = StartRoom({{kWalker, 200001, -1, -1, 40.0f}});
  CInstance* walker = FindInstanceById(200001);
  ASSERT_NE(walker, nullptr);
  walker->y = 40.0f;
  CLayer* back = CreateLayer(room, 200, "back");
  ColourBackground(room, back, 0x00FF00);
  CLayer* middle = CreateLayer(room, 100, "middle");
  auto* sprite = static_cast<CLayerSpriteElement*>(NewLayerElement(LAYER_ELEMENT_SPRITE));
  sprite->sprite = kSprite;
  sprite->x = sprite->y = 12.0f;
  AddLayerElement(room, middle, sprite, true);

  const int32_t system = ParticleSystem_Create(CreateLayer(room, 10, "sparks")->id, false);
  const int32_t type = ParticleType_Create();
  ParticleType_Get(type)->shape = 2;  // a square filling the 64 x 64 image from 3 to 60
  ParticleType_Get(type)->sizeMin = ParticleType_Get(type)->sizeMax = 0.125f;
  Particles_Create(system, 50.0f, 12.0f, type, 1);

  const std::vector<uint32_t> frame = Frame();
  EXPECT_EQ(At(frame, 2, 2), kGreen) << "background";
  EXPECT_EQ(At(frame, 12, 12), kBlue) << "sprite element centred on (12, 12)";
  EXPECT_EQ(At(frame, 40, 40), kBlue) << "the instance drawn with its sprite";
  EXPECT_EQ(At(frame, 40, 46), kGreen);
  EXPECT_EQ(At(frame, 50, 12), kWhite) << "a white particle";
  EXPECT_EQ(At(frame, 56, 12), kGreen);

  // A deactivated instance is not drawn; the layer walk ends at it.
  walker->instanceFlags |= INSTANCE_DEACTIVATED;
  EXPECT_EQ(At(Frame(), 40, 40), kGreen);
}

TEST_F(RoomDrawTest, RoomsWithoutLayersDrawSlotsThenInstancesAndTilesByDepthThenForegrounds) {
  LayerSystemActive = NewDataFormat = false;  // an older game: no layers
  CRoom* room = StartRoom({{kWalker, 200001, -1, -1, 20.0f}});
  CInstance* walker = FindInstanceById(200001);
  ASSERT_NE(walker, nullptr);
  walker->y = 20.0f;
  walker->depth = 5.0f;
  struct Made {
    int32_t index;
    uint32_t colour;
  };
  auto make = [](uint32_t colour) {
    const int32_t index = Background_AddNew();
    Background_FromIndex(index)->CreateColour(8, 8, colour, true);
    return index;
  };
  const int32_t green = make(kGreen), red = make(kRed), white = make(kWhite);
  room->backgrounds[0] = RoomBackground{true, false, green};
  RoomBackground front{true, true, white};
  front.htiled = front.vtiled = false;
  front.x = 56;
  front.y = 56;
  room->backgrounds[1] = front;
  RoomTile tile;
  tile.background = red;
  tile.x = 18;
  tile.y = 18;
  tile.width = tile.height = 4;
  tile.depth = 5.0f;  // the instance's depth: the instance goes first
  room->tiles.push_back(tile);

  const std::vector<uint32_t> frame = Frame();
  EXPECT_EQ(At(frame, 40, 40), kGreen) << "the background slot tiles the view";
  EXPECT_EQ(At(frame, 17, 17), kBlue) << "the instance's sprite";
  EXPECT_EQ(At(frame, 19, 19), kRed) << "the tile of equal depth over the instance";
  EXPECT_EQ(At(frame, 60, 60), kWhite) << "the foreground slot over everything";
  room->tiles.clear();
  Background_FreeAll();
}

TEST_F(RoomDrawTest, ParticlesDrawInTheirOrderWithTheirBlendAndBuiltinShapesOnWholePixels) {
  StartRoom();
  const int32_t system = ParticleSystem_Create(-1, true);
  const int32_t type = ParticleType_Create();
  CParticleType& t = *ParticleType_Get(type);
  t.shape = 2;
  t.sizeMin = t.sizeMax = 1.0f / 64.0f * 4.0f;  // a square of about 3.6 pixels
  t.colourMode = 0;
  t.colour[0] = 0x0000FF;
  Particles_Create(system, 10.7f, 20.0f, type, 1);
  t.colour[0] = 0x00FF00;
  Particles_Create(system, 10.7f, 20.0f, type, 1);

  auto draw = [&] {
    DrawClear(0x000000);
    ParticleSystem_Draw(system);
    Batch_Flush();
    Texture* texture = Texture_GetBackBuffer();
    std::vector<uint32_t> pixels(size_t(texture->width) * texture->height);
    uint8_t* bytes = Texture_ReadPixels(texture, 0, 0, texture->width, texture->height);
    std::memcpy(pixels.data(), bytes, pixels.size() * 4);
    MEM_FREE(bytes);
    return pixels;
  };
  std::vector<uint32_t> pixels = draw();
  EXPECT_EQ(At(pixels, 10, 20), kGreen) << "the newest drawn last";
  EXPECT_EQ(At(pixels, 8, 20), kGreen) << "centred on column 10, not 10.7";
  EXPECT_EQ(At(pixels, 12, 20), 0xFF000000u);
  ParticleSystem_SetDrawOrder(system, false);
  EXPECT_EQ(At(draw(), 10, 20), kRed) << "new to old: the oldest drawn last";

  t.additive = true;
  draw();
  EXPECT_EQ(GPUState_GetRenderState(eRS_DestBlend), uint32_t(eBlend_InvSrcAlpha)) << "normal blending afterwards";
}

TEST_F(RoomDrawTest, ShapeImagesAreWhiteWithTheShapeInAlpha) {
  StartRoom();
  struct Probe {
    int32_t shape;
    int x, y;
    bool opaque;
  };
  const Probe probes[] = {
      {0, 32, 32, true}, {0, 36, 32, false}, {1, 32, 32, true}, {1, 32, 62, false}, {2, 4, 4, true},
      {2, 1, 1, false},  {3, 10, 32, true},  {3, 32, 20, false}, {5, 32, 8, true},  {5, 32, 32, false},
      {6, 32, 32, false}, {6, 32, 8, true},  {13, 32, 32, true}, {13, 2, 2, false},
  };
  for (const Probe& probe : probes) {
    const std::vector<uint8_t> pixels = Particle_ShapePixels(probe.shape);
    ASSERT_EQ(pixels.size(), size_t(64 * 64 * 4));
    const uint8_t* pixel = &pixels[size_t(probe.y * 64 + probe.x) * 4];
    EXPECT_EQ(pixel[0] & pixel[1] & pixel[2], 255);
    if (probe.opaque) EXPECT_GT(pixel[3], 200) << "shape " << probe.shape;
    else EXPECT_LT(pixel[3], 40) << "shape " << probe.shape;
  }
  EXPECT_TRUE(Particle_ShapePixels(14).empty());
}

}  // namespace

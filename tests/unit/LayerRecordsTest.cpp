// The layer records of rooms: written by the data-file writer and read
// back, read from bytes laid out by hand, refused when they leave the file,
// and copied into the running room with its instances bound to them.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "gamedata/tool/RoomChunkWriter.h"
#include "runtime/Function/LayerBuiltins.h"
#include "runtime/Room/Layer.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameData.h"
#include "runtime/Run/GameHeader.h"
#include "tests/support/GameDataFixtures.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/EventTestSupport.h"
#include "tests/unit/LayerTestSupport.h"

namespace {

using datawriter::RoomDescription;
using datawriter::RoomLayerDescription;

constexpr int32_t kObject = 0;
constexpr int32_t kPlacedId = 100005;

class LayerRecordsTest : public eventtest::ObjectFixture {
 protected:
  LayerEra era_;  // before the fixture's own state, undone after it

  void SetUp() override {
    ObjectFixture::SetUp();
    Room_FreeAll();
    MakeObject(kObject, "ob_unit");
  }
  void TearDown() override {
    SetCurrentRoom(nullptr);
    running_.reset();
    Room_FreeAll();
    ObjectFixture::TearDown();
  }

  bool LoadRoom(const RoomDescription& room, const std::function<void(std::vector<uint8_t>&)>& edit = nullptr) {
    datawriter::GameDescription game = fixtures::MinimalGame();
    datawriter::AddRoomChunk(game, {room});
    image_ = fixtures::WriteImage(game);
    if (edit) edit(image_);
    const std::optional<fixtures::ChunkLocation> where = fixtures::FindChunk(image_, "ROOM");
    GameHeader.formatVersion = game.header->formatVersion;
    GameHeader.roomOrder = game.header->roomOrder;
    const DataView image(image_.data(), uint32_t(image_.size()));
    Chunk chunk{CHUNK_ROOM, where->payloadOffset, DataView()};
    image.Sub(where->payloadOffset, where->payloadLength, chunk.payload);
    return FindChunkReader(CHUNK_ROOM)(chunk, image);
  }

  static RoomLayerDescription Layer(const char* name, int32_t id, int32_t type, int32_t depth) {
    RoomLayerDescription layer;
    layer.name = name;
    layer.id = id;
    layer.type = type;
    layer.depth = depth;
    return layer;
  }

  static RoomDescription RoomWithLayers() {
    RoomDescription room;
    room.name = "rm_layers";
    room.version = 2;
    datawriter::RoomInstanceDescription placed;
    placed.objectIndex = kObject;
    placed.id = kPlacedId;
    room.instances = {placed};

    RoomLayerDescription sky = Layer("Sky", 40, datawriter::ROOM_LAYER_BACKGROUND, 500);
    sky.x = 3.5f;
    sky.vspeed = -1.0f;
    sky.background = {true, true, 6, true, false, true, 0x80112233, 1.0f, 0.5f, 1};
    RoomLayerDescription units = Layer("Units", 41, datawriter::ROOM_LAYER_INSTANCES, 0);
    units.instanceIds = {kPlacedId};
    RoomLayerDescription props = Layer("Props", 42, datawriter::ROOM_LAYER_ASSETS, 100);
    props.visible = false;
    props.tiles = {{8, 16, 5, 1, 2, 30, 40, 0, 0, 2.0f, 1.0f, 0xFF00FF00}};
    props.sprites = {{"tree", 9, 64, 32, 1.5f, 1.0f, 0x40FFFFFF, 2.0f, 1, 3.0f, 45.0f}};
    RoomLayerDescription ground = Layer("Ground", 543, datawriter::ROOM_LAYER_TILEMAP, 200);
    ground.tilemap = {3, 2, 2, {1, 2, 0x10000003, 4}};
    room.layers = {sky, units, props, ground};
    return room;
  }

  CRoom& Run(const CRoom* definition) {
    running_ = std::make_unique<CRoom>();
    SetCurrentRoom(running_.get());
    running_->CopyDefinition(definition, false, true);
    PrepareRoomLayers(running_.get());
    return *running_;
  }

  std::vector<uint8_t> image_;
  std::unique_ptr<CRoom> running_;
};

TEST_F(LayerRecordsTest, ReadsBackEveryLayerKindTheWriterWrote) {
  ASSERT_TRUE(LoadRoom(RoomWithLayers()));
  CRoom* room = GetRoom(0);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->layers.count, 4);
  EXPECT_EQ(HighestLoadedLayerId, 543);

  CLayer* sky = FindLayerByName(room, "sky");
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(sky->id, 40);
  EXPECT_EQ(sky->depth, 500);
  EXPECT_EQ(sky->x, 3.5f);
  EXPECT_EQ(sky->vspeed, -1.0f);
  EXPECT_EQ(sky->beginScript, -1);
  ASSERT_EQ(sky->elementCount, 1);
  const auto* background = static_cast<const CLayerBackgroundElement*>(sky->head);
  EXPECT_EQ(background->name, "Sky");
  const BackgroundElementInfo& info = *background->info;
  EXPECT_TRUE(info.visible && info.foreground && info.htiled && !info.vtiled && info.stretch);
  EXPECT_EQ(info.sprite, 6);
  EXPECT_EQ(info.blend, 0x112233u);
  EXPECT_FLOAT_EQ(info.alpha, 128.0f / 255.0f);
  EXPECT_EQ(info.imageSpeed, 0.5f);
  EXPECT_EQ(info.speedType, 1);

  CLayer* props = FindLayerById(room, 42);
  EXPECT_FALSE(props->visible);
  ASSERT_EQ(props->elementCount, 2);
  // The newest non-instance element comes first: the sprite, then the tile.
  ASSERT_EQ(props->head->type, LAYER_ELEMENT_SPRITE);
  const auto* sprite = static_cast<const CLayerSpriteElement*>(props->head);
  EXPECT_EQ(sprite->name, "tree");
  EXPECT_EQ(sprite->x, 64.0f);
  EXPECT_EQ(sprite->angle, 45.0f);
  EXPECT_EQ(sprite->imageIndex, 3.0f);
  EXPECT_EQ(sprite->blend, 0xFFFFFFu);
  const auto* tile = static_cast<const CLayerTileElement*>(props->tail);
  EXPECT_EQ(tile->sprite, 5);
  EXPECT_EQ(tile->width, 30);
  EXPECT_EQ(tile->xscale, 2.0f);
  EXPECT_EQ(tile->blend, 0x00FF00u);
  EXPECT_TRUE(tile->visible);

  const auto* map = static_cast<const CLayerTilemapElement*>(FindLayerById(room, 543)->head);
  EXPECT_EQ(map->tileSet, 3);
  EXPECT_EQ(map->name, "Ground");
  EXPECT_EQ(map->cells, (std::vector<uint32_t>{1, 2, 0x10000003, 4}));

  // Layers are kept in ascending depth.
  std::vector<int32_t> depths;
  for (const CLayer* layer = room->layers.head; layer != nullptr; layer = layer->next) depths.push_back(layer->depth);
  EXPECT_EQ(depths, (std::vector<int32_t>{0, 100, 200, 500}));
}

TEST_F(LayerRecordsTest, TheRunningRoomCopiesTheLayersAndBindsItsInstances) {
  ASSERT_TRUE(LoadRoom(RoomWithLayers()));
  const CRoom* definition = GetRoom(0);
  const int32_t spriteId = FindLayerById(const_cast<CRoom*>(definition), 42)->head->id;
  CRoom& running = Run(definition);
  CInstance* placed = FindInstanceById(kPlacedId);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->layerId, 41);
  EXPECT_NE(placed->instanceFlags & INSTANCE_ON_LAYER, 0u);
  CLayer* copy = FindLayerById(&running, 42);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, FindLayerById(const_cast<CRoom*>(definition), 42));
  EXPECT_EQ(copy->head->id, spriteId) << "copies keep their ids and their order";
  EXPECT_TRUE(copy->head->ready);
  EXPECT_EQ(FindLayerById(const_cast<CRoom*>(definition), 41)->head->ready, false);
  const int32_t next = LayerElementIdCounter;
  running.Clear();
  Run(definition);
  EXPECT_EQ(LayerElementIdCounter, next) << "entering again takes no new element ids";
}

TEST_F(LayerRecordsTest, BackgroundBuiltinsWorkOnTheBackgroundOfARoomFromTheFile) {
  int index = -1;
  if (!FindFunctionIndex("layer_background_get_id", &index)) RegisterLayerFunctions();
  ASSERT_TRUE(LoadRoom(RoomWithLayers()));
  Run(GetRoom(0));
  const double id = CallBuiltin("layer_background_get_id", {"SKY"}).Real();
  ASSERT_GE(id, 0.0);
  const auto real = [](const char* name, std::initializer_list<Arg> args) { return CallBuiltin(name, args).Real(); };
  EXPECT_EQ(real("layer_background_get_blend", {id}), double(0x112233));
  EXPECT_FLOAT_EQ(float(real("layer_background_get_alpha", {id})), 128.0f / 255.0f);
  EXPECT_EQ(real("layer_background_get_htiled", {id}), 1.0);
  EXPECT_EQ(real("layer_background_get_vtiled", {id}), 0.0);
  EXPECT_EQ(real("layer_background_get_stretch", {id}), 1.0);
  EXPECT_EQ(real("layer_background_get_sprite", {id}), 6.0);
  EXPECT_EQ(real("layer_background_get_speed", {id}), 0.5);
  EXPECT_EQ(real("layer_background_get_index", {id}), 1.0);
  EXPECT_EQ(real("layer_background_get_xscale", {id}), 1.0);
  EXPECT_EQ(real("layer_background_get_yscale", {id}), 1.0);
  EXPECT_EQ(real("layer_background_exists", {"Sky", id}), 1.0);
  EXPECT_EQ(real("layer_background_get_visible", {id}), 1.0);
  real("layer_background_visible", {id, 0});
  real("layer_background_htiled", {id, 0});
  real("layer_background_stretch", {id, 0});
  real("layer_background_alpha", {id, 0.25});
  real("layer_background_change", {id, 3});
  EXPECT_EQ(real("layer_background_get_visible", {id}), 0.0);
  EXPECT_EQ(real("layer_background_get_htiled", {id}), 0.0);
  EXPECT_EQ(real("layer_background_get_stretch", {id}), 0.0);
  EXPECT_EQ(real("layer_background_get_alpha", {id}), 0.25);
  EXPECT_EQ(real("layer_background_get_sprite", {id}), 3.0);
  const double added = real("layer_background_create", {"sky", 4});
  EXPECT_EQ(real("layer_background_exists", {"Sky", added}), 1.0);
  EXPECT_EQ(real("layer_background_get_id", {"Sky"}), id) << "the element named as its layer is still found";
  real("layer_background_xscale", {id, 2});
  real("layer_background_yscale", {id, 3});
  real("layer_background_blend", {id, 0xFF});
  real("layer_background_vtiled", {id, 1});
  real("layer_background_index", {id, 100});
  real("layer_background_speed", {id, 4});
  EXPECT_EQ(real("layer_background_get_xscale", {id}), 2.0);
  EXPECT_EQ(real("layer_background_get_yscale", {id}), 3.0);
  EXPECT_EQ(real("layer_background_get_blend", {id}), 255.0);
  EXPECT_EQ(real("layer_background_get_vtiled", {id}), 1.0);
  EXPECT_EQ(real("layer_background_get_index", {id}), 100.0);
  EXPECT_EQ(real("layer_background_get_speed", {id}), 4.0);
  const CRoom* definition = GetRoom(0);
  EXPECT_EQ(static_cast<CLayerBackgroundElement*>(definition->layers.tail->head)->info->xscale, 1.0f)
      << "the definition keeps its own values";
}

// Bytes laid out from the record tables: a layer list at 4 holding one
// tile map layer (2 x 1 cells) and one instance layer.
TEST_F(LayerRecordsTest, ReadsRecordsLaidOutByHand) {
  std::vector<uint8_t> bytes(256, 0);
  auto u32 = [&](uint32_t at, uint32_t value) { std::memcpy(&bytes[at], &value, 4); };
  auto f32 = [&](uint32_t at, float value) { std::memcpy(&bytes[at], &value, 4); };
  std::memcpy(&bytes[200], "Tiles", 6);
  u32(4, 2);     // two layers
  u32(8, 16);    // first record
  u32(12, 100);  // second record
  u32(16, 200);  // name
  u32(20, 7);    // id
  u32(24, 4);    // tile map
  u32(28, uint32_t(-10));
  f32(32, 2.0f);  // x
  u32(48, 1);     // visible
  u32(52, 11);    // tile set
  u32(56, 2);     // width
  u32(60, 1);     // height
  u32(64, 0x20000005);
  u32(68, 6);
  u32(100, 0);     // no name
  u32(104, 8);     // id
  u32(108, 2);     // instances
  u32(112, 30);    // depth
  u32(132, 0);     // hidden
  u32(136, 2);     // two ids
  u32(140, 100001);
  u32(144, 100002);
  CRoom room;
  ASSERT_TRUE(ReadLayerRecords(&room, DataView(bytes.data(), uint32_t(bytes.size())), 4));
  ASSERT_EQ(room.layers.count, 2);
  CLayer* tiles = room.layers.head;
  EXPECT_EQ(tiles->name, "Tiles");
  EXPECT_EQ(tiles->depth, -10);
  EXPECT_EQ(tiles->x, 2.0f);
  const auto* map = static_cast<const CLayerTilemapElement*>(tiles->head);
  EXPECT_EQ(map->tileSet, 11);
  EXPECT_EQ(map->cells, (std::vector<uint32_t>{0x20000005, 6}));
  CLayer* units = tiles->next;
  EXPECT_FALSE(units->visible);
  ASSERT_EQ(units->elementCount, 2);
  // Instance elements go to the head: reverse record order.
  EXPECT_EQ(static_cast<const CLayerInstanceElement*>(units->head)->instanceId, 100002);
  EXPECT_EQ(GetInstanceElementLayerId(&room, 100001), 8);
}

TEST_F(LayerRecordsTest, RefusesLayerRecordsThatLeaveTheFile) {
  RoomDescription room = RoomWithLayers();
  room.layers = {room.layers[3]};
  // The tile map's height word (record + 44) claims far more cells than
  // the file holds.
  ASSERT_FALSE(LoadRoom(room, [](std::vector<uint8_t>& image) {
    const uint8_t pattern[] = {3, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0};
    auto found = std::search(image.begin(), image.end(), std::begin(pattern), std::end(pattern));
    ASSERT_NE(found, image.end());
    const uint32_t huge = 0x00FFFFFF;
    std::memcpy(&*(found + 8), &huge, 4);
  }));
  EXPECT_EQ(GetRoom(0), nullptr);

  std::vector<uint8_t> bytes(16, 0);
  const uint32_t count = 1000;
  std::memcpy(&bytes[4], &count, 4);
  CRoom loose;
  EXPECT_FALSE(ReadLayerRecords(&loose, DataView(bytes.data(), uint32_t(bytes.size())), 4));
}

}  // namespace

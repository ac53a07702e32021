// The layer family of built-ins: layers, background, sprite and legacy tile
// elements, tile maps and tile words, called by name as compiled code does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/Background/TileSet.h"
#include "runtime/Function/LayerBuiltins.h"
#include "runtime/Room/Room.h"
#include "runtime/Support/Console.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/EventTestSupport.h"
#include "tests/unit/FileTestSupport.h"
#include "tests/unit/LayerTestSupport.h"

namespace {

constexpr int32_t kParent = 0;
constexpr int32_t kChild = 1;
constexpr int32_t kTileSet = 3;

class LayerBuiltinsTest : public eventtest::ObjectFixture {
 protected:
  LayerEra era_;  // before the fixture's own state, undone after it

  void SetUp() override {
    ObjectFixture::SetUp();
    int index = -1;
    if (!FindFunctionIndex("layer_x", &index)) RegisterLayerFunctions();
    capture_ = new ScriptErrorCapture();
    savedConsole_ = OutputConsole;
    console_ = new RecordingConsole();
    OutputConsole = console_;
    MakeObject(kParent, "ob_parent");
    MakeObject(kChild, "ob_child", kParent);
    LinkObjectParents();
    room_ = new CRoom();
    SetCurrentRoom(room_);
    TileSetInfo set;
    set.tileWidth = set.tileHeight = 16;
    set.columns = 4;
    set.tileCount = 8;
    TileSet_SetForTesting(kTileSet, set);
  }
  void TearDown() override {
    TileSet_SetForTesting(kTileSet, TileSetInfo());
    DepthChangeList.Clear();
    ActivationChangeList.Clear();
    delete room_;
    SetCurrentRoom(nullptr);
    Room_FreeAll();
    OutputConsole = savedConsole_;
    delete console_;
    delete capture_;
    ObjectFixture::TearDown();
  }

  static double Real(const char* name, std::initializer_list<Arg> args) { return CallBuiltin(name, args).Real(); }

  static std::vector<double> Array(const CallResult& result) {
    std::vector<double> values;
    if (result.Kind() != KIND_ARRAY) return values;
    for (int32_t i = 0; i < ArrayRowLength(result.value(), 0); ++i) {
      values.push_back(GetArrayElementPointer(result.value(), i)->real);
    }
    return values;
  }

  // Console lines and error reports since the last call.
  std::string Said() {
    std::string text = console_->text + capture_->Message();
    console_->text.clear();
    capture_->Clear();
    return text;
  }

  CInstance* Instance(int32_t object, float depth) { return room_->CreateInstanceAtDepth(0, 0, depth, object); }

  CRoom* room_ = nullptr;
  ScriptErrorCapture* capture_ = nullptr;
  RecordingConsole* console_ = nullptr;
  tagIConsole* savedConsole_ = nullptr;
};

TEST_F(LayerBuiltinsTest, LayersAreCreatedNamedFoundAndListed) {
  const double made = Real("layer_create", {100});
  char expected[32];
  std::snprintf(expected, sizeof(expected), "_layer_%x", unsigned(made));
  EXPECT_EQ(CallBuiltin("layer_get_name", {made}).Text(), expected);
  EXPECT_EQ(Real("layer_get_id", {expected}), made);
  const double named = Real("layer_create", {-5, "Ground"});
  EXPECT_EQ(Real("layer_get_depth", {"GROUND"}), -5.0);
  Instance(kParent, 40.0f);  // on a generated layer
  EXPECT_EQ(Array(CallBuiltin("layer_get_all", {})), (std::vector<double>{named, made}));
  EXPECT_EQ(Array(CallBuiltin("layer_get_id_at_depth", {0})), std::vector<double>{-1.0});
  EXPECT_EQ(Array(CallBuiltin("layer_get_id_at_depth", {100})), std::vector<double>{made});
  EXPECT_EQ(Real("layer_exists", {FindLayerAtDepth(room_, 40, true)->id}), 1.0);
  EXPECT_EQ(Real("layer_exists", {9999}), 0.0);
  Real("layer_x", {"ground", 12.5});
  Real("layer_hspeed", {named, -2});
  EXPECT_EQ(Real("layer_get_x", {named}), 12.5);
  EXPECT_EQ(Real("layer_get_hspeed", {"Ground"}), -2.0);
  EXPECT_EQ(Real("layer_get_depth", {9999}), -1.0);
  EXPECT_EQ(Said(), "layer_get_depth() - layer not found in current room\n");
}

TEST_F(LayerBuiltinsTest, WrongCountsReportTheirOwnTexts) {
  struct Case {
    const char* name;
    std::vector<Arg> args;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"layer_x", {1}, "layer_x() - wrong number of arguments"},
      {"layer_get_id_at_depth", {}, "layer_get_id_at_depth() - takes a single argument"},
      {"layer_create", {}, "layer_create() - must have at least 1 argument"},
      {"layer_depth", {1}, "layer_depth() - wrong number of parameters"},
      {"layer_background_change", {1}, "layer_background_sprite() - wrong number of arguments"},
      {"layer_tile_alpha", {1}, "\"layer_tile_alpha\"() - wrong number of arguments"},
      {"layer_tile_region", {1}, "layer_tile_region() - wrong number of arguments"},
      {"layer_tile_exists", {}, "layer_tile_exists() - takes one or two parameters"},
      {"tile_get_index", {}, "tilemap_tile_get_index() - wrong number of arguments"},
      {"tilemap_get", {1}, "tilemap_get() - wrong number of arguments"},
  };
  for (const Case& c : cases) {
    const CallResult result = CallBuiltinWith(c.name, c.args.data(), c.args.size());
    EXPECT_NE(Said().find(c.message), std::string::npos) << c.name;
  }
  EXPECT_EQ(Array(CallBuiltin("layer_get_id_at_depth", {1, 2})), std::vector<double>{-1.0});
  Said();
}

TEST_F(LayerBuiltinsTest, BackgroundElementsKeepTheirFieldsAndIgnoreOtherKinds) {
  const double layer = Real("layer_create", {0, "sky"});
  const double background = Real("layer_background_create", {layer, 7});
  EXPECT_EQ(Real("layer_background_get_sprite", {background}), 7.0);
  EXPECT_EQ(Real("layer_background_get_blend", {background}), -1.0);
  Real("layer_background_visible", {background, 0.5});
  EXPECT_EQ(Real("layer_background_get_visible", {background}), 0.0);
  Real("layer_background_visible", {background, 0.6});
  EXPECT_EQ(Real("layer_background_get_visible", {background}), 1.0);
  Real("layer_background_alpha", {background, 2});
  EXPECT_EQ(Real("layer_background_get_alpha", {background}), 2.0);
  Real("layer_background_change", {background, 9});
  EXPECT_EQ(Real("layer_background_get_sprite", {background}), 9.0);
  EXPECT_EQ(Real("layer_background_exists", {"SKY", background}), 1.0);
  EXPECT_EQ(Real("layer_background_get_id", {layer}), -1.0) << "made at run time: no name";

  // Getters of a missing element give their defaults.
  const double missing = 123456;
  EXPECT_EQ(Real("layer_background_get_visible", {missing}), 1.0);
  EXPECT_EQ(Real("layer_background_get_xscale", {missing}), 1.0);
  EXPECT_EQ(Real("layer_background_get_index", {missing}), -1.0);
  EXPECT_EQ(Real("layer_background_get_sprite", {missing}), -1.0);
  EXPECT_EQ(Real("layer_background_get_alpha", {missing}), 0.0);

  const double sprite = Real("layer_sprite_create", {layer, 0, 0, 4});
  Real("layer_background_sprite", {sprite, 1});
  EXPECT_EQ(Real("layer_sprite_get_sprite", {sprite}), 4.0) << "a background setter leaves a sprite alone";
  EXPECT_EQ(Real("layer_background_exists", {layer, sprite}), 0.0);
  Real("layer_background_destroy", {sprite});
  EXPECT_EQ(Real("layer_sprite_exists", {layer, sprite}), 0.0);
  EXPECT_EQ(Said(), "");
}

TEST_F(LayerBuiltinsTest, SpriteAndTileElementsConvertTheirValuesAsTheyAreRead) {
  const double layer = Real("layer_create", {0});
  const double sprite = Real("layer_sprite_create", {layer, 16777217.0, 3, 2});
  EXPECT_EQ(Real("layer_sprite_get_blend", {sprite}), 4294967295.0);
  EXPECT_EQ(Real("layer_sprite_get_x", {sprite}), 16777216.0);
  EXPECT_EQ(Real("layer_sprite_get_xscale", {123456}), 1.0);

  const double tile = Real("layer_tile_create", {layer, 5, 6, 1, 2, 3, 4, 5});
  EXPECT_EQ(Array(CallBuiltin("layer_tile_get_region", {tile})), (std::vector<double>{2, 3, 4, 5}));
  EXPECT_EQ(CallBuiltin("layer_tile_get_region", {123456}).Kind(), KIND_REAL);
  Real("layer_tile_visible", {tile, 0});
  EXPECT_EQ(Real("layer_tile_get_visible", {tile}), 0.0);
  Real("layer_tile_visible", {tile, 0.3});
  EXPECT_EQ(Real("layer_tile_get_visible", {tile}), 1.0);
  EXPECT_EQ(Real("layer_tile_get_visible", {123456}), 0.0);
  Real("layer_tile_blend", {tile, 16777217.0});
  EXPECT_EQ(Real("layer_tile_get_blend", {tile}), 16777216.0);
  Real("layer_tile_blend", {tile, -1});
  EXPECT_EQ(Real("layer_tile_get_blend", {tile}), 4294967295.0);
  EXPECT_EQ(Real("layer_tile_exists", {sprite}), 1.0);
  EXPECT_EQ(Real("layer_tile_exists", {layer, sprite}), 0.0);
  EXPECT_EQ(Real("layer_tile_exists", {layer, tile}), 1.0);
  EXPECT_EQ(Real("layer_get_element_type", {tile}), 7.0);
  EXPECT_EQ(Real("layer_get_element_layer", {tile}), layer);
  EXPECT_EQ(Array(CallBuiltin("layer_get_all_elements", {layer})), (std::vector<double>{tile, sprite}));
}

TEST_F(LayerBuiltinsTest, TileWordsCarryIndexAndFlags) {
  const double word = Real("tile_set_flip", {Real("tile_set_index", {0, 5}), 1});
  EXPECT_EQ(uint32_t(word), 5u | TILE_FLIP_BIT);
  EXPECT_EQ(Real("tile_get_flip", {word}), 1.0);
  EXPECT_EQ(Real("tile_get_mirror", {word}), 0.0);
  EXPECT_EQ(Real("tile_get_index", {word}), 5.0);
  EXPECT_EQ(Real("tile_get_empty", {Real("tile_set_empty", {word})}), 1.0);
  EXPECT_EQ(Real("tile_get_rotate", {Real("tile_set_rotate", {word, 1})}), 1.0);
  EXPECT_EQ(Real("tile_set_mirror", {double(0x80000000u), 0}), -2147483648.0) << "a set bit 31 reads negative";
}

TEST_F(LayerBuiltinsTest, TileMapCellsByCellAndByPixel) {
  const double layer = Real("layer_create", {0});
  Real("layer_x", {layer, 32});
  const double map = Real("layer_tilemap_create", {layer, 0, 0, kTileSet, 4, 4});
  EXPECT_EQ(Real("tilemap_get_width", {map}), 4.0);
  EXPECT_EQ(Real("tilemap_get_tile_width", {map}), 16.0);
  EXPECT_EQ(Real("tilemap_set", {map, 3, 1, 2}), 1.0);
  EXPECT_EQ(Real("tilemap_get", {map, 1, 2}), 3.0);
  EXPECT_EQ(Real("tilemap_get", {map, 4, 0}), -1.0);
  EXPECT_EQ(Real("tilemap_set", {map, 8, 0, 0}), 0.0);
  EXPECT_EQ(Said(), "tilemap_set() - tile index outside tile set size\n");
  // The layer's offset moves the origin; the right edge is outside.
  EXPECT_EQ(Real("tilemap_get_at_pixel", {map, 32 + 16 + 5, 32 + 3}), 3.0);
  EXPECT_EQ(Real("tilemap_get_cell_x_at_pixel", {map, 32 + 63, 0}), 3.0);
  EXPECT_EQ(Real("tilemap_get_at_pixel", {map, 32 + 64, 0}), -1.0);
  EXPECT_EQ(Real("tilemap_get_at_pixel", {map, 31, 0}), -1.0);
  EXPECT_EQ(Real("tilemap_set_at_pixel", {map, 6, 32 + 63, 63}), 1.0);
  EXPECT_EQ(Real("tilemap_get", {map, 3, 3}), 6.0);
  // Resizing keeps the words in place.
  Real("tilemap_set_width", {map, 6});
  EXPECT_EQ(Real("tilemap_get", {map, 1, 2}), 3.0);
  EXPECT_EQ(Real("tilemap_get", {map, 3, 3}), 6.0);
  EXPECT_EQ(Real("tilemap_get", {map, 5, 3}), 0.0);
  // The masks apply to the index check, not to the stored word.
  Real("tilemap_set_global_mask", {0x7FFFFFF7});
  EXPECT_EQ(Real("tilemap_set", {map, 9, 0, 0}), 1.0);
  EXPECT_EQ(Real("tilemap_get", {map, 0, 0}), 9.0);
  EXPECT_EQ(Real("tilemap_get_global_mask", {}), double(0x7FFFFFF7u));
  Real("tilemap_clear", {map, 2});
  EXPECT_EQ(Real("tilemap_get", {map, 5, 3}), 2.0);
  EXPECT_EQ(Real("layer_get_element_type", {map}), 5.0);
  EXPECT_EQ(Real("tilemap_get", {123456, 0, 0}), -1.0);
  EXPECT_EQ(Said(), "tilemap_get() - couldn't find specified tilemap\n");
}

TEST_F(LayerBuiltinsTest, DrawingBuiltinsCheckTheirTileSetAndMap) {
  const double layer = Real("layer_create", {0});
  const double background = Real("layer_background_create", {layer, -1});
  Real("draw_tile", {kTileSet, 8, 0, 0, 0});
  EXPECT_EQ(Said(), "draw_tile() - tile index outside tile set count\n");
  Real("draw_tile", {kTileSet, double(7u | TILE_ROTATE_BIT), 0, 0, 0});
  EXPECT_EQ(Said(), "");
  Real("draw_tile", {kTileSet + 1, 1, 0, 0, 0});
  EXPECT_EQ(Said(), "draw_tile() - couldn't find specified tilemap\n");
  Real("draw_tilemap", {background, 0, 0});
  EXPECT_EQ(Said(), "draw_tilemap() - couldn't find specified tilemap\n");
}

TEST_F(LayerBuiltinsTest, InstancesOnLayersAreFoundMovedAndDeactivatedInOrder) {
  const double layer = Real("layer_create", {10, "units"});
  CInstance* child = Instance(kChild, 0.0f);
  Real("layer_add_instance", {layer, child->id});
  EXPECT_EQ(child->layerId, int32_t(layer));
  EXPECT_EQ(child->depth, 10.0f);
  EXPECT_EQ(Real("layer_has_instance", {layer, kParent}), 1.0);
  CInstance* elsewhere = Instance(kParent, 50.0f);
  EXPECT_EQ(Real("layer_has_instance", {layer, elsewhere->id}), -1.0);
  const double element = room_->layers.instanceElementMap.Find(child->id, nullptr)->id;
  EXPECT_EQ(Real("layer_instance_get_instance", {element}), child->id);

  // Same depth: nothing queued; another depth: every instance follows.
  Real("layer_depth", {layer, 10});
  EXPECT_EQ(DepthChangeList.Count(), 0);
  Real("layer_depth", {layer, 20});
  EXPECT_EQ(child->depth, 20.0f);
  EXPECT_EQ(DepthChangeList.Count(), 1);

  CInstance* second = Instance(kParent, 0.0f);
  Real("layer_add_instance", {layer, second->id});
  second->SetDeactivated(true);
  ReorderInstanceElement(room_, second);
  Real("instance_deactivate_layer", {layer});
  EXPECT_TRUE(child->IsDeactivated());
  ActivationChangeList.Clear();
  child->SetDeactivated(false);
  Real("instance_activate_layer", {layer});
  EXPECT_FALSE(second->IsDeactivated()) << "the walk from the tail reaches the deactivated instance first";

  Real("layer_force_draw_depth", {1, 20000});
  EXPECT_EQ(Real("layer_get_forced_depth", {}), 16000.0);
  EXPECT_EQ(Real("layer_is_draw_depth_forced", {}), 1.0);
}

TEST_F(LayerBuiltinsTest, ATargetRoomGainsLayersAndWaitingInstanceElements) {
  CRoom* definition = new CRoom();
  Room_SetRoomTable({definition}, {0});
  Real("layer_set_target_room", {0});
  EXPECT_EQ(Real("layer_get_target_room", {}), 0.0);
  const double layer = Real("layer_create", {5, "later"});
  Real("layer_add_instance", {layer, 300001});
  EXPECT_EQ(FindLayerById(room_, int32_t(layer)), nullptr);
  CLayerElement* waiting = definition->layers.instanceElementMap.Find(300001, nullptr);
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(static_cast<CLayerInstanceElement*>(waiting)->instance, nullptr);
  Real("layer_reset_target_room", {});
  Real("layer_set_target_room", {77});  // no such room: the current room
  EXPECT_EQ(Real("layer_create", {1}), layer + 1);
  EXPECT_NE(FindLayerById(room_, int32_t(layer + 1)), nullptr);
  Real("layer_reset_target_room", {});
  EXPECT_EQ(Real("layer_get_target_room", {}), -1.0);
}

}  // namespace

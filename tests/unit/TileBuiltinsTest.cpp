// The legacy tile built-ins over the current room's tile list: ids, the
// getters and setters, the depth-wide operations and their misuse.
#include "runtime/Background/Background_Main.h"
#include "runtime/Function/Function_Graphics.h"
#include "runtime/Room/Room.h"
#include "tests/unit/BuiltinTestSupport.h"

namespace {

class TileBuiltinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int index = -1;
    if (!FindFunctionIndex("tile_add", &index)) RegisterGraphicsFunctions();
    saved_ = CurrentRoom();
    SetCurrentRoom(&room_);
    background_ = Background_AddNew();
    errors_.Clear();
  }
  void TearDown() override {
    SetCurrentRoom(saved_);
    Background_Delete(background_);
  }

  double Add(double x, double y, double depth) {
    return CallBuiltin("tile_add", {background_, 0, 0, 16, 8, x, y, depth}).Real();
  }
  static std::vector<double> Reals(const CallResult& result) {
    std::vector<double> values;
    for (int32_t i = 0; i < ArrayRowLength(result.value(), 0); ++i)
      values.push_back(result.value().array->rows[0].elements[i].real);
    return values;
  }

  CRoom room_;
  CRoom* saved_ = nullptr;
  int32_t background_ = -1;
  ScriptErrorCapture errors_;
};

TEST_F(TileBuiltinsTest, GettersReadWhatAddAndTheSettersWrote) {
  const double id = Add(10, 20, 5);
  EXPECT_EQ(1.0, CallBuiltin("tile_exists", {id}).Real());
  CallBuiltin("tile_set_position", {id, 30, 40});
  CallBuiltin("tile_set_region", {id, 1, 2, 3, 4});
  CallBuiltin("tile_set_scale", {id, 2, -1});
  CallBuiltin("tile_set_blend", {id, 0x123456});
  CallBuiltin("tile_set_alpha", {id, 1.5});
  CallBuiltin("tile_set_visible", {id, 0});
  CallBuiltin("tile_set_depth", {id, -7});
  const struct {
    const char* getter;
    double value;
  } cases[] = {
      {"tile_get_x", 30},     {"tile_get_y", 40},        {"tile_get_left", 1},          {"tile_get_top", 2},
      {"tile_get_width", 3},  {"tile_get_height", 4},    {"tile_get_xscale", 2},        {"tile_get_yscale", -1},
      {"tile_get_blend", double(0x123456)}, {"tile_get_alpha", 1.5}, {"tile_get_visible", 0}, {"tile_get_depth", -7},
      {"tile_get_background", double(background_)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value, CallBuiltin(c.getter, {id}).Real()) << c.getter;
  EXPECT_FALSE(errors_.Raised());
}

TEST_F(TileBuiltinsTest, MissingTilesAndBackgroundsAreReported) {
  EXPECT_EQ(0.0, CallBuiltin("tile_get_x", {12345}).Real());
  EXPECT_EQ("Tile does not exist.", errors_.Message());
  errors_.Clear();
  CallBuiltin("tile_delete", {12345});
  EXPECT_EQ("Tile does not exist.", errors_.Message());
  errors_.Clear();
  EXPECT_EQ(-1.0, CallBuiltin("tile_add", {background_ + 1000, 0, 0, 1, 1, 0, 0, 0}).Real());
  EXPECT_EQ("Background does not exist.", errors_.Message());
  errors_.Clear();
  EXPECT_EQ(0.0, CallBuiltin("tile_exists", {12345}).Real());
  EXPECT_EQ(-1.0, CallBuiltin("tile_get_id", {0}).Real());
  EXPECT_FALSE(errors_.Raised());
}

TEST_F(TileBuiltinsTest, IdsAreFreshAndListedByDepth) {
  const double a = Add(0, 0, 1), b = Add(0, 0, 2);
  CallBuiltin("tile_delete", {a});
  const double c = Add(0, 0, 1);
  EXPECT_GT(c, b);
  EXPECT_EQ(2.0, CallBuiltin("tile_get_count", {}).Real());
  EXPECT_EQ(-1.0, CallBuiltin("tile_get_id", {2}).Real());
  EXPECT_EQ((std::vector<double>{b, c}), Reals(CallBuiltin("tile_get_ids", {})));
  EXPECT_EQ((std::vector<double>{c}), Reals(CallBuiltin("tile_get_ids_at_depth", {1})));
  EXPECT_EQ((std::vector<double>{0}), Reals(CallBuiltin("tile_get_ids_at_depth", {9})));
  CallBuiltin("tile_get_ids", {1});
  EXPECT_EQ("Incorrect argument count", errors_.Message());
}

TEST_F(TileBuiltinsTest, DepthWideOperationsFindMoveAndDelete) {
  const double first = Add(0, 0, 3), second = Add(0, 0, 3), other = Add(0, 0, 4);
  // Equal centres: the earlier tile wins.
  EXPECT_EQ(first, CallBuiltin("tile_layer_find", {3, 8, 4}).Real());
  CallBuiltin("tile_layer_shift", {3, 100, 0});
  EXPECT_EQ(-1.0, CallBuiltin("tile_layer_find", {3, 8, 4}).Real());
  EXPECT_EQ(first, CallBuiltin("tile_layer_find", {3, 108, 4}).Real());
  CallBuiltin("tile_set_depth", {second, 6});
  EXPECT_EQ(second, CallBuiltin("tile_layer_find", {6, 108, 4}).Real());
  CallBuiltin("tile_layer_hide", {4});
  EXPECT_EQ(0.0, CallBuiltin("tile_get_visible", {other}).Real());
  CallBuiltin("tile_layer_depth", {4, 3});
  CallBuiltin("tile_layer_delete_at", {3, 108, 4});
  EXPECT_EQ((std::vector<double>{second, other}), Reals(CallBuiltin("tile_get_ids", {})));
  CallBuiltin("tile_layer_delete", {3});
  EXPECT_EQ((std::vector<double>{second}), Reals(CallBuiltin("tile_get_ids", {})));
}

}  // namespace

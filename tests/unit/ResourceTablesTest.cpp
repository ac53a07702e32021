// The resource built-ins over paths, time lines, room definitions and the
// object table: queries with their "missing" answers, edits, and the
// errors that name what was missing.
#include <gtest/gtest.h>

#include "runtime/Background/Background_Main.h"
#include "runtime/Function/Function_Resource.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Path/Path.h"
#include "runtime/Room/Layer.h"
#include "runtime/Room/Room.h"
#include "runtime/Timeline/TimeLine.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/FileTestSupport.h"

namespace {

class ResourceTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DebugConsole = &console_;
    OutputConsole = &console_;
    HeadlessMode = true;
    int index = -1;
    EnsureBuiltinsRegistered();
    // The layer-based format's room members (view ports, cameras).
    LayerSystemActive = true;
    if (!FindFunctionIndex("path_add", &index)) RegisterResourceFunctions();
    Path_SetNamesForTesting({"pth_loop"});
    TimeLine_SetNamesForTesting({"tl_intro"});
    Room_SetNamesForTesting({"rm_first", "rm_second"});
    Background_SetNamesForTesting({"bg_sky"});
    Object_Init();
  }
  void TearDown() override {
    Path_SetNamesForTesting({});
    TimeLine_SetNamesForTesting({});
    Room_SetNamesForTesting({});
    Background_SetNamesForTesting({});
    Object_Init();
    LayerSystemActive = false;
    DebugConsole = saved_;
    OutputConsole = saved_;
  }
  double Real(const char* name, std::initializer_list<Arg> args) { return CallBuiltin(name, args).Real(); }
  // The five reals of room_get_viewport.
  std::vector<double> Viewport(double room, double view) {
    CallResult port = CallBuiltin("room_get_viewport", {Arg(room), Arg(view)});
    std::vector<double> values;
    if (port.Kind() != KIND_ARRAY) return values;
    for (int i = 0; i < 5; ++i) {
      const ScriptValue* element = GetArrayElementPointer(port.value(), i);
      values.push_back(element != nullptr ? element->real : -99);
    }
    return values;
  }
  // Whether a call reported `error` (and only then).
  bool Reports(const char* error, const char* name, std::initializer_list<Arg> args) {
    console_.text.clear();
    CallBuiltin(name, args);
    return console_.Contains(error);
  }

  RecordingConsole console_;
  tagIConsole* saved_ = DebugConsole;
};

TEST_F(ResourceTablesTest, PathsAreEditedAndReadAndMissingOnesAnswerTheirDefaults) {
  EXPECT_EQ(1, Real("path_get_closed", {0})) << "a new path is closed";
  Real("path_set_closed", {0, 0});
  Real("path_add_point", {0, 0, 0, 100});
  Real("path_add_point", {0, 100, 0, 50});
  EXPECT_EQ(2, Real("path_get_number", {0}));
  EXPECT_EQ(100, Real("path_get_length", {0}));
  EXPECT_EQ(50, Real("path_get_x", {0, 0.5}));
  EXPECT_EQ(100, Real("path_get_point_x", {0, 1}));
  EXPECT_EQ(50, Real("path_get_point_speed", {0, 1}));
  Real("path_shift", {0, 10, 20});
  EXPECT_EQ(20, Real("path_get_y", {0, 0.25}));
  EXPECT_EQ(0, Real("path_get_closed", {0}));
  EXPECT_EQ("pth_loop", CallBuiltin("path_get_name", {Arg(0)}).Text());

  const double copy = Real("path_duplicate", {0});
  EXPECT_EQ(2, Real("path_get_number", {copy}));
  Real("path_append", {copy, 0});
  EXPECT_EQ(4, Real("path_get_number", {copy}));

  // Missing paths: -1 for the numbers, 0 for closed, and the errors.
  for (const char* query : {"path_get_length", "path_get_kind", "path_get_number"}) {
    EXPECT_EQ(-1, Real(query, {9})) << query;
  }
  EXPECT_EQ(-1, Real("path_get_x", {9, 0.5}));
  EXPECT_EQ(0, Real("path_get_closed", {9}));
  EXPECT_TRUE(Reports("Trying to duplicate non-existing path.", "path_duplicate", {9}));
  EXPECT_EQ(0, Real("path_duplicate", {9})) << "0, not -1";
  EXPECT_TRUE(Reports("Appending to non-existing path.", "path_append", {9, 0}));
  EXPECT_TRUE(Reports("Appending a non-existing path.", "path_append", {0, 9}));
  EXPECT_TRUE(Reports("Trying to delete non-existing path.", "path_delete", {9}));
  EXPECT_EQ(1, Real("path_delete", {copy}));
  EXPECT_EQ(0, Real("path_exists", {copy}));
}

TEST_F(ResourceTablesTest, TimeLineMomentsAreAddedOnceAndTheirLastTimeIsRead) {
  EXPECT_EQ(0, Real("timeline_max_moment", {0})) << "no moments: 0";
  Real("timeline_moment_add_script", {0, 30, 4});
  Real("timeline_moment_add_script", {0, 10, 5});
  Real("timeline_moment_add_script", {0, 30, 6});
  EXPECT_EQ(2, Real("timeline_size", {0})) << "a second script at 30 replaces the first";
  EXPECT_EQ(30, Real("timeline_max_moment", {0}));
  Real("timeline_moment_clear", {0, 30});
  EXPECT_EQ(10, Real("timeline_max_moment", {0}));
  EXPECT_EQ(-1, Real("timeline_size", {7}));
  EXPECT_EQ(-1, Real("timeline_max_moment", {7}));
  EXPECT_TRUE(Reports("Trying to delete non-existing timeline.", "timeline_delete", {7}));
  EXPECT_TRUE(Reports("timeline_moment_add :: deprecated function\n", "timeline_moment_add", {0, 1, 2}));
  const double added = Real("timeline_add", {});
  EXPECT_EQ(1, Real("timeline_exists", {added}));
}

TEST_F(ResourceTablesTest, RoomDefinitionsTakeViewsCamerasInstancesAndTiles) {
  Real("room_set_width", {1, 2048});
  EXPECT_EQ(2048, GetRoom(1)->width);
  Real("room_set_viewport", {1, 2, 1, 10, 20, 300, 200});
  EXPECT_EQ((std::vector<double>{1, 10, 20, 300, 200}), Viewport(1, 2));
  EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 0}), Viewport(1, 8));
  Real("room_set_camera", {1, 2, 5});
  EXPECT_EQ(5, Real("room_get_camera", {1, 2}));
  EXPECT_EQ(-1, Real("room_get_camera", {1, -1}));

  const int32_t before = LastInstanceId;
  EXPECT_EQ(before + 1, Real("room_instance_add", {0, 12.7, 8.2, 3}));
  ASSERT_EQ(1u, GetRoom(0)->instanceRecords.size());
  EXPECT_EQ(12, GetRoom(0)->instanceRecords[0].x) << "positions are whole numbers";
  EXPECT_EQ(-1, Real("room_instance_add", {5, 0, 0, 3}));

  struct {
    double alpha;
    uint32_t colour;
  } tiles[] = {{0.5, 0x7FFFFFFFu}, {2.0, 0xFFFFFFFFu}, {-1.0, 0x00FFFFFFu}};
  for (const auto& t : tiles) {
    Real("room_tile_add_ext", {0, 0, 0, 0, 16, 16, 32, 48, 100, 2, 1, t.alpha});
    EXPECT_EQ(t.colour, GetRoom(0)->tileRecords.back().colour) << t.alpha;
  }
  EXPECT_EQ(2.0f, GetRoom(0)->tileRecords.back().xscale);
  EXPECT_TRUE(Reports("Background does not exist.", "room_tile_add", {9, 4, 0, 0, 16, 16, 0, 0, 0}));
  EXPECT_EQ(-1, Real("room_tile_add", {9, 0, 0, 0, 16, 16, 0, 0, 0})) << "a missing room, the background found";
  Real("room_tile_clear", {0});
  EXPECT_TRUE(GetRoom(0)->tileRecords.empty());
}

TEST_F(ResourceTablesTest, ObjectsAreAddedByCountAndMissingOnesAreNotDeleted) {
  const double added = Real("object_add", {});
  EXPECT_EQ(ObjectCount() - 1, added);
  EXPECT_EQ("__newobject" + std::to_string(int(added)), CallBuiltin("object_get_name", {Arg(added)}).Text());
  EXPECT_EQ(1, Real("object_delete", {added}));
  EXPECT_EQ(0, Real("object_exists", {added}));
  EXPECT_TRUE(Reports("Trying to delete non-existing object.", "object_delete", {added}));
}

}  // namespace

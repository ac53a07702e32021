// The game's shared script library on test instances: instance creation at
// the objects' default depths, number and string formatting, inline text
// tags and wrapping, text layout, maths and easing curves.
#include <gtest/gtest.h>

#include <string>

#include "game/lang/Game.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Main/FunctionFamilies.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "tests/unit/GameCodeTestSupport.h"
#include "tests/unit/TargetTestSupport.h"

void tsl_GlobalScript_3(CInstance* self, CInstance* other);

using namespace game;

namespace {

std::string Text(const Value& value) {
  char* text = ValueToAllocatedText(value.Raw());
  std::string copy = text != nullptr ? text : "";
  MEM_FREE(text);
  return copy;
}

class GameLibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { PrepareGameCodeForTests(); }

  void SetUp() override {
    runner = world.AddInstance(world.AddObject(0, "obj_runner")->index);
  }

  TargetWorld world;
  CInstance* runner = nullptr;
};

// ---------------------------------------------------------------------------
// Instance creation at default depth

TEST_F(GameLibraryTest, InstanceCreateUsesTheDepthTableBuiltAtStartUp) {
  world.AddObject(ob_player.number, "ob_player");
  world.AddObject(ob_transition.number, "ob_transition");
  world.AddObject(ob_blackknight.number, "ob_blackknight");
  tsl_GlobalScript_3(nullptr, nullptr);
  Frame frame("tsl_test", runner, runner);

  const struct {
    Object object;
    float depth;
  } cases[] = {{ob_player, -80.0f}, {ob_transition, -100000000.0f}, {ob_blackknight, 0.0f}};
  for (const auto& c : cases) {
    const Value made = instance_create(5, 6, c.object);
    CInstance* instance = FindInstanceById(made.Int());
    ASSERT_NE(instance, nullptr) << c.object.number;
    EXPECT_EQ(instance->depth, c.depth) << c.object.number;
    EXPECT_EQ(instance->x, 5.0f);
    DestroyInstance(instance, &world.room.activeInstances);
  }

  // The table is indexed by object number: other positions hold 0, and a
  // fractional index reads the element below it.
  global[v::__objectID2Depth][36] = 17;
  const struct {
    double index;
    double depth;
  } reads[] = {{36.7, 17}, {-1, 0}, {-0.000001, 0}, {1e6, 0}, {double(ob_player.number), -80}};
  for (const auto& r : reads) EXPECT_EQ(object_get_depth(r.index).Real(), r.depth) << r.index;

  // Running the table again leaves the same table.
  tsl_GlobalScript_3(nullptr, nullptr);
  EXPECT_EQ(object_get_depth(ob_player).Real(), -80.0);
  EXPECT_EQ(object_get_depth(36).Real(), 0.0);
}

// ---------------------------------------------------------------------------
// Number and string formatting

TEST_F(GameLibraryTest, FormattingScriptsGiveTheDisplayTexts) {
  Frame frame("tsl_test", runner, runner);
  const struct {
    const char* call;
    Value result;
    const char* expected;
  } cases[] = {
      {"string_thousands(1234567)", string_thousands(1234567), "1 234 567"},
      {"string_thousands(1234)", string_thousands(1234), "1 234"},
      {"string_thousands(123)", string_thousands(123), "123"},
      {"string_thousands(-123)", string_thousands(-123), "- 123"},
      {"string_hundreds(123456)", string_hundreds(123456), "12:34:56"},
      {"string_hundreds(123)", string_hundreds(123), "1:23"},
      {"string_hundreds(12)", string_hundreds(12), "12"},
      {"string_zeroes(7, 3)", string_zeroes(7, 3), "007"},
      {"string_zeroes(1234, 3)", string_zeroes(1234, 3), "1234"},
      {"string_format_auto(2.5)", string_format_auto(2.5), "2.5"},
      {"string_format_auto(3)", string_format_auto(3), "3"},
      {"string_format_auto(0.1)", string_format_auto(0.1), "0.1"},
      {"string_format_auto(-0.25)", string_format_auto(-0.25), "-0.25"},
      {"sc_value_to_timer(5400)", sc_value_to_timer(5400), "01:30"},
      {"sc_value_to_timer(0)", sc_value_to_timer(0), "00:00"},
      {"sc_value_to_timer(360000)", sc_value_to_timer(360000), "10:00"},
      {"sc_value_to_timer_hours(216000)", sc_value_to_timer_hours(216000), "01:00:00"},
      {"string_lpad(\"5\", 4, \"ab\")", string_lpad("5", 4, "ab"), "aba5"},
      {"string_lpad(\"7\", 2, 0)", string_lpad("7", 2, 0), "07"},
      {"string_lpad(\"123\", 2, 0)", string_lpad("123", 2, 0), "12"},
      {"string_lpad with an empty pad", string_lpad("abc", 6, ""), "abc"},
      {"string_reverse(\"abc\")", string_reverse("abc"), "cba"},
      {"string_split(\"1234567\", 3, \",\")", string_split("1234567", 3, ","), "123,456,7"},
      {"string_split with group 0", string_split("1234567", 0, ","), "1234567"},
      {"grouped score", string_reverse(string_split(string_reverse("1234567"), 3, ",")), "1,234,567"},
      {"round_ignore_string(2.5)", round_ignore_string(2.5), "2"},
      {"round_ignore_string(3.5)", round_ignore_string(3.5), "4"},
      {"round_ignore_string(\"x.5\")", round_ignore_string("x.5"), "x.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.result), c.expected) << c.call;
}

}  // namespace

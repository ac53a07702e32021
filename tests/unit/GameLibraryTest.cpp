// The game's shared script library on test instances: instance creation at
// the objects' default depths, number and string formatting, inline text
// tags and wrapping, text layout, maths and easing curves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/lang/Game.h"
#include "runtime/Function/Function_DsMap.h"
#include "runtime/Graphics_API/Camera.h"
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
  static void SetUpTestSuite() {
    NewDataFormat = true;  // the game's data file: the GPU state built-ins are there
    PrepareGameCodeForTests();
  }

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
  Instance self(runner);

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
  Instance self(runner);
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

// ---------------------------------------------------------------------------
// Inline tags

TEST_F(GameLibraryTest, ReadTagsTakesTheTagsOutAndListsTheirEffects) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  self[v::c_00] = 255;
  self[v::c_01] = 65280;
  self[v::c_02] = 16711680;

  const struct {
    const char* text;
    const char* plain;
    double start, end, kind, colour;  // colour < 0: not checked
  } effects[] = {
      {"abcdef[c_01]HELLO[/c]", "abcdefHELLO", 7, 11, 1, 65280},
      {"[s]HELLO[/s] there", "HELLO there", 1, 6, 0, -1},
      {"ab [g]glitch[/g]", "ab glitch", 4, 10, 2, -1},
      {"x[c_02]y[/c][s]z[/s]", "xyz", 2, 2, 1, 16711680},
  };
  for (const auto& e : effects) {
    self[v::tag_count] = 0;
    self[v::tag_textspeed_count] = 0;
    self[v::taglist] = NewTSLArray();
    EXPECT_EQ(Text(sc_text_readtags(e.text)), e.plain) << e.text;
    EXPECT_GE(self[v::tag_count].Real(), 1.0) << e.text;
    EXPECT_EQ(Value(self[v::taglist][0][1]).Real(), e.start) << e.text;
    EXPECT_EQ(Value(self[v::taglist][0][2]).Real(), e.end) << e.text;
    EXPECT_EQ(Value(self[v::taglist][0][3]).Real(), e.kind) << e.text;
    if (e.colour >= 0) {
      EXPECT_EQ(Value(self[v::taglist][0][4]).Real(), e.colour) << e.text;
    }
  }
  // The second effect of the last text took the next row, after the first
  // tags were gone.
  EXPECT_EQ(self[v::tag_count].Real(), 2.0);
  EXPECT_EQ(Value(self[v::taglist][1][1]).Real(), 3.0);
  EXPECT_EQ(Value(self[v::taglist][1][3]).Real(), 0.0);

  self[v::tag_count] = 0;
  self[v::tag_textspeed_count] = 0;
  EXPECT_EQ(Text(sc_text_readtags("[t_050]slow")), "slow");
  EXPECT_EQ(self[v::tag_textspeed_count].Real(), 1.0);
  EXPECT_EQ(Value(self[v::taglist_speed][0][0]).Real(), 1.0);
  EXPECT_EQ(Value(self[v::taglist_speed][0][1]).Real(), 0.5);
}

TEST_F(GameLibraryTest, SmallTextScriptsPrepareTextsForTheDrawers) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  EXPECT_EQ(Text(colon_to_newline("a: b：c")), "a:\nb：\nc");
  global[v::alt_wrapping] = false;
  global[v::sys_language] = 2;
  global[v::gui_720p] = true;
  EXPECT_EQ(Text(string_spacebreak("Luft-Boden-Rakete", 100)), "Luft- Boden-Rakete");
  global[v::sys_language] = 0;
  EXPECT_EQ(Text(string_spacebreak("Luft-Boden", 100)), "Luft-Boden");
  EXPECT_EQ(Text(string_spacebreak("", 100)), "");

  // The wrapper breaks before the last space, and before a "#" that no
  // newline precedes.
  global[v::dial_txt_size] = 1;
  global[v::dial_txt_cutoff] = 1;
  const double fits = string_width("aaaa ").Real() + string_width("a").Real() / 2;
  EXPECT_EQ(Text(sc_process_wrap_text_markdown("aaaa aaaa", 1, 0, fits)), "aaaa\n# aaaa");
  EXPECT_EQ(Text(sc_process_wrap_text("aaaa aaaa", 1, 0, fits)), "aaaa\n#aaaa");
  EXPECT_EQ(Text(sc_process_wrap_text_markdown("ab#cd", 1, 0, 1000)), "ab\n##cd");
  EXPECT_EQ(Text(sc_process_wrap_text_markdown("ab\n#cd", 1, 0, 1000)), "ab\n#cd");

  self[v::name_by_category] = false;
  self[v::textline_weap_x1] = 7;
  sc_reset_textline(1);
  EXPECT_EQ(self[v::textline_sub_x2].Real(), -250.0);
  EXPECT_EQ(self[v::textline_weap_x1].Real(), 7.0);
}

// ---------------------------------------------------------------------------
// Words and the typewriter

TEST_F(GameLibraryTest, StringToWordsSplitsAtSpaces) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  const auto words = [](const char* text) {
    Value list = string_to_words(text);
    std::string joined;
    for (int i = 0; i < array_length_1d(list).Int(); ++i) joined += "<" + Text(Value(list[i])) + ">";
    return joined;
  };
  global[v::alt_wrapping] = false;
  EXPECT_EQ(words("ab cd"), "<ab><cd>");
  EXPECT_EQ(words("ab  cd"), "<ab><><cd>");
  EXPECT_EQ(words("ab "), "<ab><>");
  EXPECT_EQ(words("it^s"), "<it''s>");
  global[v::alt_wrapping] = true;
  EXPECT_EQ(words("ab c"), "<a><b><>< c><>");
  global[v::alt_wrapping] = false;
}

// Every test of text measuring runs on the built-in font, whose width is
// read back rather than assumed.
TEST_F(GameLibraryTest, BreakTextEndsOnWordsWiderThanTheWidth) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  global[v::dial_txt_size] = 1;
  const double letter = string_width("a").Real();
  ASSERT_GT(letter, 0.0);
  const struct {
    const char* text;
    double width;  // in letters
    const char* expected;
  } cases[] = {
      // The first word with its space and the second word fit; the break
      // goes directly after the space.
      {"ab cd", 3.5, "ab #cd"},
      {"ab cd", 10, "ab cd"},
      // A word wider than the width alone is broken inside, whether a space
      // follows it or precedes it.
      {"abcdefgh", 3.5, "abc#def#gh"},
      {"abcdefgh ij", 3.5, "abc#def#gh #ij"},
      {"ab cdefgh", 3.5, "ab #cde#fgh"},
      // A width below one letter still keeps a letter on every line.
      {"abc", 0.5, "a#b#c"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(sc_break_text(c.text, c.width * letter)), c.expected) << c.text << " / " << c.width;
  }
}

TEST_F(GameLibraryTest, TypewriterLaysWordsOutIntoLinesAndPages) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  global[v::dial_txt_size] = 1;
  global[v::typewriter_size] = 1;
  global[v::typewriter_sepoff] = 0;
  global[v::gui_720p] = false;
  global[v::alt_wrapping] = false;
  global[v::typewriter_normaltext] = true;
  global[v::typewriter_angle] = 0;
  global[v::typewriter_page] = 99;  // lay out, draw nothing
  global[v::typewriter_height] = 1000000;
  const double letter = string_width("a").Real();
  const double height = string_height("ABCDEFGHIJKLMNOPQRSTUVWXYZ").Real() * 1.1 + 3;
  const Value words = string_to_words("aa bb cc");

  // Nothing revealed: one empty line.
  EXPECT_EQ(draw_text_typewriter(words, 0, 0, 100 * letter, 0).Real(), 0.0);
  EXPECT_EQ(self[v::max_line].Real(), 0.0);
  EXPECT_EQ(Value(self[v::line_len][0]).Real(), 0.0);

  // Two words a line ("aa bb " measures 6 letters, a third would make 9).
  EXPECT_EQ(draw_text_typewriter(words, 0, 0, 7 * letter, 100).Real(), 0.0);
  EXPECT_EQ(self[v::max_line].Real(), 1.0);
  EXPECT_DOUBLE_EQ(Value(self[v::line_len][0]).Real(), 6 * letter);
  EXPECT_DOUBLE_EQ(Value(self[v::line_len][1]).Real(), 3 * letter);
  EXPECT_NEAR(self[v::calc_max_h].Real(), 5 * height, 1e-9);
  EXPECT_EQ(Text(self[v::word]), "cc ");

  // A first word wider than the line finishes an empty line 0.
  draw_text_typewriter(words, 0, 0, 2 * letter, 100);
  EXPECT_EQ(Value(self[v::line_len][0]).Real(), 0.0);
  EXPECT_EQ(self[v::max_line].Real(), 3.0);

  // Pages hold the lines that fit the page height; the result is the last.
  global[v::typewriter_height] = height * 1.5;
  EXPECT_EQ(draw_text_typewriter(words, 0, 0, 4 * letter, 100).Real(), 1.0);
}

// ---------------------------------------------------------------------------
// Background compatibility

// The id of the room's layer with that name, or -1.
Value LayerNamed(const char* name) {
  Value layers = layer_get_all();
  for (Value i = 0; i < array_length_1d(layers); ++i) {
    if (layer_get_name(layers[i]) == name) return layers[i];
  }
  return -1;
}

TEST_F(GameLibraryTest, BackgroundSlotsAreLayersMadeOnDemand) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  layer_create(100, "Ordinary");

  EXPECT_EQ(__background_set(3, 1, 50).Real(), 50.0);
  Value back = LayerNamed("Compatibility_Background_1");
  ASSERT_NE(back.Real(), -1.0);
  EXPECT_EQ(layer_get_depth(back).Real(), 2147483400.0);
  EXPECT_EQ(layer_get_x(back).Real(), 50.0);
  Value handle = __background_get_element(1);
  EXPECT_EQ(layer_background_get_visible(handle[0]).Real(), 0.0);
  EXPECT_EQ(layer_background_get_blend(handle[0]).Real(), 16777215.0);

  // The second call finds the same layer and sets only y.
  EXPECT_EQ(__background_set(4, 1, 20).Real(), 20.0);
  EXPECT_EQ(LayerNamed("Compatibility_Background_1").Real(), back.Real());
  EXPECT_EQ(layer_get_x(back).Real(), 50.0);

  // Slot 3 goes behind slot 1; both keep their place behind every layer.
  __background_set(0, 3, 1);
  EXPECT_EQ(layer_get_depth(LayerNamed("Compatibility_Background_3")).Real(), 2147483600.0 - 400);
  EXPECT_EQ(layer_get_depth(back).Real(), 2147483600.0 - 200);

  // Switching slot 1 to the front rebuilds it there with its position.
  EXPECT_EQ(__background_set(1, 1, 1).Real(), 1.0);
  EXPECT_EQ(LayerNamed("Compatibility_Background_1").Real(), -1.0);
  Value front = LayerNamed("Compatibility_Foreground_1");
  ASSERT_NE(front.Real(), -1.0);
  EXPECT_EQ(layer_get_depth(front).Real(), -2147482000.0 - 100);
  EXPECT_EQ(layer_get_x(front).Real(), 50.0);
  EXPECT_EQ(layer_get_y(front).Real(), 20.0);
  __background_set(1, 1, 1.2);
  EXPECT_EQ(LayerNamed("Compatibility_Foreground_1").Real(), front.Real()) << "equal rounded values change nothing";

  // Slots outside 0..7 are left alone rather than stopping the game.
  const int layersBefore = array_length_1d(layer_get_all()).Int();
  EXPECT_EQ(__background_set(3, 9, 5).Real(), -1.0);
  EXPECT_EQ(__background_set(3, -2, 5).Real(), -1.0);
  EXPECT_EQ(array_length_1d(layer_get_all()).Int(), layersBefore);
  EXPECT_EQ(__background_set(17, 1, 5).Real(), -1.0) << "an unknown property";
}

TEST_F(GameLibraryTest, BackgroundColourLivesOnALayerOfItsOwn) {
  Frame frame("tsl_test", runner, runner);
  EXPECT_EQ(__background_get_colour().Real(), 0.0);
  Value colour = LayerNamed("Compatibility_Colour");
  ASSERT_NE(colour.Real(), -1.0);
  EXPECT_EQ(layer_get_depth(colour).Real(), 2147483600.0);
  EXPECT_EQ(__background_set_colour(255).Real(), 255.0);
  EXPECT_EQ(__background_get_colour().Real(), 255.0);
  EXPECT_EQ(LayerNamed("Compatibility_Colour").Real(), colour.Real());
}

// ---------------------------------------------------------------------------
// View compatibility

TEST_F(GameLibraryTest, ViewPropertiesByNumberReachTheViewAndItsCamera) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  const Value camera = camera_create();
  view_set_camera(0, camera);
  camera_set_view_pos(camera, 20, 30);
  camera_set_view_size(camera, 640, 360);

  EXPECT_EQ(__view_set(0, 0, 100).Real(), 100.0);
  EXPECT_EQ(camera_get_view_y(camera).Real(), 30.0) << "the pair's other member stays";
  EXPECT_EQ(__view_set(3, 0, 200).Real(), 200.0);
  EXPECT_EQ(camera_get_view_width(camera).Real(), 640.0);
  EXPECT_EQ(__view_get(1.000001, 0).Real(), 30.0) << "a number within the epsilon";
  EXPECT_EQ(__view_get(2, 9).Real(), 640.0) << "a view outside 0..7 is view 0";
  EXPECT_EQ(__view_get(17, 0).Real(), -1.0);
  EXPECT_NEAR(__view_set(4, 0, 0.1).Real(), 0.1, 1e-7);

  EXPECT_EQ(Value(self[v::__res]).Kind(), KIND_UNSET);
  EXPECT_TRUE(bool(__view_set(10, 0, 1)));
  EXPECT_TRUE(bool(view_get_visible(0)));
  EXPECT_NE(Value(self[v::__res]).Kind(), KIND_UNSET) << "the view setter's result stays on the caller";
  CameraManager_Remove(camera.Int());
}

// ---------------------------------------------------------------------------
// Maths, steering and easing

TEST_F(GameLibraryTest, MathsScriptsFollowTheirFormulas) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  const struct {
    const char* call;
    Value result;
    double expected;
  } cases[] = {
      {"sc_angle_rotate(350, 10, 5)", sc_angle_rotate(350, 10, 5), 355},
      {"sc_angle_rotate(350, 10, 30)", sc_angle_rotate(350, 10, 30), 370},
      {"sc_angle_rotate(10, 190, 5)", sc_angle_rotate(10, 190, 5), 5},
      {"map_range(5, 0, 10, 100, 200)", map_range(5, 0, 10, 100, 200), 150},
      {"smoothstep(0, 1, 0.5)", smoothstep(0, 1, 0.5), 0.5},
      {"smoothstep(0, 1, -1)", smoothstep(0, 1, -1), 0},
      {"smoothstep(0, 1, 1)", smoothstep(0, 1, 1), 1},
      {"smoothstep(2, 2, 2)", smoothstep(2, 2, 2), 1},
      {"gauss(7, 0)", gauss(7, 0), 7},
      {"ease_out_back(0.5, 0, 1, 1)", ease_out_back(0.5, 0, 1, 1), 1.0876975},
      {"ease_out_expo(1, 0, 1, 1)", ease_out_expo(1, 0, 1, 1), 0.9990234375},
      {"ease_out_quint(2, 3, 4, 2)", ease_out_quint(2, 3, 4, 2), 7},
      {"ease_out_bounce(0, 3, 4, 2)", ease_out_bounce(0, 3, 4, 2), 3},
      {"ease_out_bounce(2, 3, 4, 2)", ease_out_bounce(2, 3, 4, 2), 7},
      {"ease_out_elastic(0, 3, 4, 2)", ease_out_elastic(0, 3, 4, 2), 3},
      {"ease_out_elastic(2, 3, 4, 2)", ease_out_elastic(2, 3, 4, 2), 7},
      {"ease_out_elastic(1, 3, 0, 2)", ease_out_elastic(1, 3, 0, 2), 3},
      {"ease_out_elastic(1, 0, -1, 2) swings", ease_out_elastic(1, 0, -1, 2), -1.0 - std::pow(2.0, -6.0)},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.result.Real(), c.expected, 1e-6) << c.call;
  map_range(5, 0, 10, 100, 200);
  EXPECT_EQ(self[v::input_range].Real(), 10.0);
  EXPECT_EQ(self[v::output_range].Real(), 100.0);
}

TEST_F(GameLibraryTest, InterceptCourseLeadsAMovingTarget) {
  CInstance* shooter = world.AddInstance(runner->objectIndex);
  CInstance* target = world.AddInstance(runner->objectIndex);
  Frame frame("tsl_test", shooter, shooter);
  Of(shooter->id)[v::x] = 0;
  Of(shooter->id)[v::y] = 0;
  Of(target->id)[v::x] = 100;
  Of(target->id)[v::y] = 0;
  EXPECT_NEAR(intercept_course(shooter->id, target->id, 5).Real(), 0.0, 1e-4) << "a target standing still";
  Of(target->id)[v::speed] = 10;
  Of(target->id)[v::direction] = 90;
  EXPECT_EQ(intercept_course(shooter->id, target->id, 5).Real(), -1.0) << "faster, at right angles";
  Of(target->id)[v::speed] = 2.5;
  EXPECT_NEAR(intercept_course(shooter->id, target->id, 5).Real(), 30.0, 1e-3);
}

// ---------------------------------------------------------------------------
// 3D compatibility

TEST_F(GameLibraryTest, D3DModeAndPrimitivesKeepTheirState) {
  Frame frame("tsl_test", runner, runner);
  __init_d3d();
  EXPECT_FALSE(bool(d3d_start()));
  EXPECT_TRUE(bool(d3d_start()));
  EXPECT_TRUE(bool(d3d_end()));
  EXPECT_FALSE(bool(global[v::__d3d]));

  testing::internal::CaptureStdout();
  d3d_primitive_end();
  // A floor with no extent in its plane draws nothing and opens nothing.
  d3d_draw_floor(0, 0, 0, 0, 100, 0, -1, 1, 1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("d3d_primitive_end :: with no d3d_primitive_begin \n"), std::string::npos) << out;
  EXPECT_EQ(out.find("cannot begin"), std::string::npos) << out;
  EXPECT_EQ(global[v::__d3dPrimKind].Real(), -1.0);
}

TEST_F(GameLibraryTest, MatrixTimesVectorTakesTheRowsOfTheMatrix) {
  Frame frame("tsl_test", runner, runner);
  Value translate = NewTSLArray(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1);
  Value product = matrix_multiply_vec4(translate, NewTSLArray(1, 2, 3, 1));
  ASSERT_EQ(array_length_1d(product).Real(), 4.0);
  const double expected[] = {1, 2, 3, 5 + 2 * 6 + 3 * 7 + 1};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Value(product[k]).Real(), expected[k]) << k;
  EXPECT_EQ(matrix_multiply_vec4(translate, NewTSLArray(1, 2, 3)).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(matrix_multiply_vec4(NewTSLArray(1, 2), NewTSLArray(1, 2, 3, 4)).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(matrix_multiply_vec4(translate, 4).Kind(), KIND_UNDEFINED);
}

// ---------------------------------------------------------------------------
// Weighted choice and container utilities

TEST_F(GameLibraryTest, WeightedChoiceAndContainerUtilities) {
  Frame frame("tsl_test", runner, runner);
  Instance self(runner);
  int ones = 0;
  for (int draw = 0; draw < 200; ++draw) {
    EXPECT_EQ(sc_random_weighted(7).Real(), 0.0);
    EXPECT_EQ(sc_random_weighted(0, 0).Real(), 0.0);
    const double chosen = sc_random_weighted(1, 8).Real();
    ASSERT_TRUE(chosen == 0.0 || chosen == 1.0);
    ones += chosen == 1.0;
  }
  EXPECT_GT(ones, 140) << "eight in nine draws choose the heavier weight";
  EXPECT_EQ(sc_random_weighted().Real(), 0.0);

  self[v::enemy_type_amount] = 3;
  self[v::enemy_list][0][1] = 0;
  self[v::enemy_list][1][1] = 0;
  self[v::enemy_list][2][1] = 5;
  for (int draw = 0; draw < 20; ++draw) EXPECT_NE(sc_rand_weight_randomspawn().Real(), 1.0);
  self[v::enemy_type_amount] = 0;
  EXPECT_EQ(sc_rand_weight_randomspawn().Real(), 0.0);

  Value numbers = NewTSLArray(3, 1, 2);
  Value sorted = array_sort(numbers, false);
  EXPECT_EQ(Value(sorted[0]).Real(), 3.0);
  EXPECT_EQ(Value(sorted[2]).Real(), 1.0);
  sorted = array_sort(numbers, true);
  EXPECT_EQ(Value(sorted[0]).Real(), 1.0);
  EXPECT_EQ(Value(numbers[0]).Real(), 3.0) << "the caller's array keeps its order";
  EXPECT_EQ(array_sort(5, true).Real(), 5.0);

  Value map = ds_map_create();
  CallDirect(F_DsMapAdd, map, "level", 4);
  EXPECT_EQ(read_map(map, "level").Real(), 4.0);
  EXPECT_EQ(read_map(map, "experience").Real(), 0.0);
  ds_map_destroy(map);
}

}  // namespace

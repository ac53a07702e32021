// Colour built-ins and the colour helpers.
#include "runtime/Graphics_API/Colour.h"

#include <gtest/gtest.h>

#include "runtime/Function/Function_Graphics.h"
#include "tests/unit/BuiltinTestSupport.h"

namespace {

class ColourBuiltins : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGraphicsBuiltinsRegistered();
  }
  static double Call(const char* name, std::initializer_list<Arg> args) { return CallBuiltin(name, args).Real(); }
};

TEST_F(ColourBuiltins, MakeAndTakeApart) {
  struct Case {
    const char* name;
    std::vector<Arg> args;
    double expected;
  } cases[] = {
      {"make_colour_rgb", {255, 255, 255}, 16777215},
      {"make_color_rgb", {0, 0, 256}, 16777216},  // not clamped
      {"make_colour", {1, 2, 3}, 0x030201},
      {"make_colour_hsv", {0, 255, 255}, 255},
      {"make_color_hsv", {85, 255, 255}, 0x00FF00},  // hue 85 is 120 degrees exactly
      {"make_colour_hsv", {255, 255, 255}, 255},     // a full turn is red again
      {"make_colour_hsv", {0, 0, 128}, 0x808080},
      {"merge_colour", {0, 255, 0.5}, 128},          // 127.5 rounds away from zero
      {"merge_color", {0, 200, 2.0}, 144},           // 400 wraps modulo 256
      {"merge_colour", {0xFF0000, 0x0000FF, 0.25}, 0xBF0040},
      {"colour_get_blue", {0xFF0000}, 255},
      {"color_get_green", {0x00AB00}, 0xAB},
      {"colour_get_red", {0x1234EF}, 0xEF},
      {"colour_get_hue", {0x00FF00}, 85},
      {"colour_get_hue", {0xFF0000}, 170},
      {"color_get_saturation", {0x7F7F7F}, 0},
      {"colour_get_hue", {0x7F7F7F}, 0},
      {"colour_get_value", {0x7F7F7F}, 127},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(CallBuiltin(c.name, c.args).Real(), c.expected, 1e-4);
  }
}

TEST(ColourHelpers, TripleBytesAndTextLists) {
  uint8_t bytes[3];
  ColourTriple_Set(bytes, 1, 2, 3);
  EXPECT_EQ(Colour_PackBytes(bytes), 0x030201u);
  TextList empty;
  TextList_Clear(&empty);
  EXPECT_EQ(empty.count, 0);
  EXPECT_EQ(empty.head, nullptr);
}

TEST(ColourHelpers, HueRoundTripsThroughValue) {
  for (uint32_t colour : {0x0000FFu, 0x00FF00u, 0xFF0000u, 0x336699u, 0xFFFFFFu, 0u}) {
    SCOPED_TRACE(colour);
    const HSVColour hsv = Colour_ToHSV(colour);
    EXPECT_EQ(Colour_FromHSV(HSV_Make(hsv.h, hsv.s, hsv.v)), colour);
  }
}

}  // namespace
